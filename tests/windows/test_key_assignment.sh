#!/usr/bin/env bash
# The key assignment dialog of velmora.exe under wine on a virtual X display, as a person would use
# it: a click on a key of the keyboard picture opens it centred over the main window with its skin
# pictures in place; a combination pressed on the keyboard while it has the focus is captured by
# the program's keyboard hook, and a function is picked from its tree with the mouse (a group's
# glyph opens the group); its "保存", then the main window's "保存", send the key to the simulated
# keyboard and write keymap.bin; its "取消" keeps the key as it was.
# Usage: test_key_assignment.sh PROGRAM-FOLDER (as test_main_window.sh). VELMORA_SCREENSHOT, when
# set, names a file for a picture of the dialog with the captured combination.
set -uo pipefail
PROGRAM_DIR=$(realpath "${1:?usage: test_key_assignment.sh PROGRAM-FOLDER}")
source "$(dirname "$0")/wine_window_session.sh"

# Keys of the keyboard picture (window points) and their entries: the keyboard's key table starts
# at 18 of its memory file, the image's at 792 of keymap.bin; four bytes a key.
E_X=415 E_Y=296 E_ENTRY=84
C_X=436 C_Y=350 C_ENTRY=76
KEYMAP_KEY_TABLE=792
# Points of the dialog: the combination box, the "基本功能" tab, the dialog's "保存"; the tree's
# rows are 16 pixels high from y 60, a group's glyph sits at x 16..24.
COMBO_X=160 COMBO_Y=146
FUNCTION_TAB_X=202 TAB_Y=45
SAVE_X=284 SAVE_Y=257
tree_row_y() { echo $((60 + 16 * $1 + 8)); }

entry_is() { [[ $(bytes "$1" "$2" 4) == "$3" ]]; }
# expect_entry ENTRY BYTES: the key's entry in the keyboard's memory, then in keymap.bin.
expect_entry() {
  wait_until 10 entry_is "$sim" $((SIM_KEY_TABLE + $1)) "$2" ||
    fail "the keyboard's entry is $(bytes "$sim" $((SIM_KEY_TABLE + $1)) 4), expected $2"
  wait_until 5 entry_is "$home/keymap.bin" $((KEYMAP_KEY_TABLE + $1)) "$2" ||
    fail "keymap.bin's entry is $(bytes "$home/keymap.bin" $((KEYMAP_KEY_TABLE + $1)) 4), expected $2"
}

dialog() { DID=$(xdotool search --onlyvisible --name '^按键设置$' 2>/dev/null | head -n 1); [[ -n $DID ]]; }
dialog_closed() { ! dialog; }
# open_dialog X Y: a click on the key at (X, Y) of the main window opens the dialog (DID).
open_dialog() {
  CLICK_WINDOW=$WID click_at "$1" "$2"
  wait_until 10 dialog || { fail "no dialog named 按键设置 showed; program output: $(cat "$WORK/velmora.out")"; return 1; }
  sleep 0.5
}
# save_both: the dialog's "保存" closes it, then the main window's "保存" sends the keys.
save_both() {
  CLICK_WINDOW=$DID click_at $SAVE_X $SAVE_Y
  wait_until 5 dialog_closed || fail "the dialog did not close after its 保存"
  CLICK_WINDOW=$WID click_at 950 620
}
capture_dialog() {
  import -window root "$WORK/screen.png" 2>/dev/null &&
    convert "$WORK/screen.png" -crop "${WIDTH}x${HEIGHT}+${DIALOG_X}+${DIALOG_Y}" +repage -alpha off "$WORK/dialog.png"
}

start_velmora || { fail "the main window did not show; program output: $(cat "$WORK/velmora.out")"; finish; }
# The start-up read has run once keymap.bin is written: the window takes clicks from then on.
wait_until 10 test -s "$home/keymap.bin" || fail "keymap.bin was not written after the start-up read"
eval "$(xdotool getwindowgeometry --shell "$WID")"
MAIN_X=$X MAIN_Y=$Y MAIN_WIDTH=$WIDTH MAIN_HEIGHT=$HEIGHT

case_ "a click on a key opens the dialog centred over the main window at its background's size"
open_dialog $E_X $E_Y || finish
eval "$(xdotool getwindowgeometry --shell "$DID")"
DIALOG_X=$X DIALOG_Y=$Y
read -r width height < <(identify -format '%w %h' "$home/png/Custom/自定义底.png")
[[ "$WIDTH $HEIGHT" == "$width $height" ]] || fail "the dialog is ${WIDTH}x$HEIGHT, its background ${width}x$height"
# Centred: the centre pixels (rounded up and left) of both windows meet.
want_x=$(((2 * MAIN_X + MAIN_WIDTH - 1) / 2 - (width - 1) / 2))
want_y=$(((2 * MAIN_Y + MAIN_HEIGHT - 1) / 2 - (height - 1) / 2))
[[ "$X $Y" == "$want_x $want_y" ]] ||
  fail "the dialog is at ($X, $Y), expected ($want_x, $want_y) over the main window at ($MAIN_X, $MAIN_Y)"

case_ "the dialog's skin pictures are at their places, pixel for pixel"
# PICTURE X Y [CROP]: a picture of png/Custom/ (or the part CROP of it) at dialog point (X, Y).
places=("自定义底.png 0 0 300x80+10+160" "button-close-normal.png 303 2" "Disable.png 19 251" "cursor.png 35 30")
compare_places() {
  : >"$WORK/differences"
  capture_dialog || return 1
  local place name x y crop w h
  for place in "${places[@]}"; do
    read -r name x y crop <<<"$place"
    if [[ -n $crop ]]; then
      convert "$home/png/Custom/$name" -alpha off -crop "$crop" +repage "$WORK/picture.png"
      IFS='x+' read -r w h cx cy <<<"$crop"
      x=$((x + cx)) y=$((y + cy))
    else
      convert "$home/png/Custom/$name" -alpha off "$WORK/picture.png"
      read -r w h < <(identify -format '%w %h' "$WORK/picture.png")
    fi
    convert "$WORK/dialog.png" -crop "${w}x$h+$x+$y" +repage "$WORK/part.png"
    differing=$(compare -metric AE "$WORK/part.png" "$WORK/picture.png" null: 2>&1)
    [[ $differing == 0 ]] || echo "$name at ($x, $y): $differing pixels differ" >>"$WORK/differences"
  done
  [[ ! -s $WORK/differences ]]
}
# The pointer off the dialog first: a button under it shows its hover face.
xdotool mousemove --sync 5 5
wait_until 5 compare_places || fail "$(cat "$WORK/differences")"

case_ "a combination pressed while the dialog has the focus reaches the keyboard and keymap.bin"
CLICK_WINDOW=$DID click_at $COMBO_X $COMBO_Y
xdotool key --delay 100 ctrl+shift+a
sleep 0.5
[[ -n ${VELMORA_SCREENSHOT:-} ]] && xdotool mousemove --sync 5 5 && sleep 0.3 && capture_dialog &&
  cp "$WORK/dialog.png" "$VELMORA_SCREENSHOT"
save_both
# LCtrl, LShift and A by their HID codes, in the order pressed.
expect_entry $E_ENTRY "00 e0 e1 04"

case_ "keys captured and then 取消 leave the key as it was"
open_dialog $E_X $E_Y && {
  CLICK_WINDOW=$DID click_at $COMBO_X $COMBO_Y
  xdotool key --delay 100 ctrl+b
  CLICK_WINDOW=$DID click_at 230 257  # 取消
  wait_until 5 dialog_closed || fail "the dialog did not close after its 取消"
  CLICK_WINDOW=$WID click_at 950 620
  sleep 1
  expect_entry $E_ENTRY "00 e0 e1 04"
}

case_ "a function picked from the tree with the mouse reaches the keyboard and keymap.bin"
open_dialog $C_X $C_Y && {
  CLICK_WINDOW=$DID click_at $FUNCTION_TAB_X $TAB_Y
  CLICK_WINDOW=$DID click_at 19 "$(tree_row_y 3)"  # the glyph of "快捷键" opens it
  CLICK_WINDOW=$DID click_at 60 "$(tree_row_y 5)"  # "剪切", its second function
  save_both
  expect_entry $C_ENTRY "00 e0 1b 00"
}

case_ "other keys keep their entries"
expect_entry 36 "00 00 14 00"  # key "Q"

case_ "the main window's close button then ends the program"
close_velmora
finish
