#!/usr/bin/env bash
# The macro manager of velmora.exe under wine on a virtual X display, as a person would use it:
# the main window's macro manager button opens it centred over the main window, its lists showing
# their ground picture; Cancel leaves the data files alone; New, 开始录制, keys typed on the
# keyboard, 停止录制 and 确定 write the recorded steps into MacroDefine.bin, and "保存" sends them to
# the keyboard's first macro slot; the step list's menu gives a step a delay, which a double click
# then edits in place; Enter and Escape never close the dialog; the loop count is typed in its box;
# a key held while recording is one press and one release; a key assigned to the macro in the key
# assignment dialog plays it after "保存".
# Usage: test_macro_manager.sh PROGRAM-FOLDER RESOURCE-FOLDER (the generated bitmaps the program
# carries, bitmap_145.png among them). VELMORA_SCREENSHOT, when set, names a file for a picture of
# the dialog with the recorded macro.
set -uo pipefail
PROGRAM_DIR=$(realpath "${1:?usage: test_macro_manager.sh PROGRAM-FOLDER RESOURCE-FOLDER}")
RESOURCES=$(realpath "${2:?usage: test_macro_manager.sh PROGRAM-FOLDER RESOURCE-FOLDER}")
source "$(dirname "$0")/wine_window_session.sh"
skin="$home/png/MacroManagement"
# The step list's rows, dialog pixels: the list's left edge and the middle of row N (rows are as
# tall as "XYZ" in 16-pixel Arial).
STEP_X=190
step_row_y() { echo $((80 + 16 * $1 + 8)); }

start_velmora || { fail "the main window did not show; program output: $(cat "$WORK/velmora.out")"; finish; }
# The start-up read has run once keymap.bin is written: the window takes clicks from then on.
wait_until 10 test -s "$home/keymap.bin" || fail "keymap.bin was not written after the start-up read"
eval "$(xdotool getwindowgeometry --shell "$WID")"
MAIN_X=$X MAIN_Y=$Y MAIN_WIDTH=$WIDTH MAIN_HEIGHT=$HEIGHT

dialog() { DID=$(xdotool search --onlyvisible --name '^宏管理器$' 2>/dev/null | head -n 1); [[ -n $DID ]]; }
dialog_closed() { ! xdotool search --onlyvisible --name '^宏管理器$' >/dev/null 2>&1; }
open_macro_manager() {
  CLICK_WINDOW=$WID click_at 140 159  # the macro manager button (lighting section folded)
  wait_until 10 dialog || { fail "no dialog named 宏管理器 showed; program output: $(cat "$WORK/velmora.out")"; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$DID")"
  DIALOG_X=$X DIALOG_Y=$Y DIALOG_WIDTH=$WIDTH DIALOG_HEIGHT=$HEIGHT
}
on_dialog() { CLICK_WINDOW=$DID click_at "$@"; }
capture_dialog() {
  import -window root "$WORK/screen.png" 2>/dev/null &&
    convert "$WORK/screen.png" -crop "${DIALOG_WIDTH}x${DIALOG_HEIGHT}+${DIALOG_X}+${DIALOG_Y}" +repage -alpha off \
      "$WORK/dialog.png"
}
# shows PICTURE "WxH+X+Y" AT-X AT-Y: the part of PICTURE is, pixel for pixel, at (AT-X, AT-Y) of the
# last capture.
shows() {
  convert "$1" -alpha off -crop "$2" +repage "$WORK/want.png" &&
    convert "$WORK/dialog.png" -crop "${2%%+*}+$3+$4" +repage "$WORK/got.png" &&
    [[ $(compare -metric AE "$WORK/got.png" "$WORK/want.png" null: 2>&1) == 0 ]]
}

case_ "the macro manager button opens the dialog over the main window at the size of MacroManagement.png"
open_macro_manager || finish
size=$(identify -format '%w %h' "$skin/MacroManagement.png")
[[ "$DIALOG_WIDTH $DIALOG_HEIGHT" == "$size" ]] || fail "the dialog is ${DIALOG_WIDTH}x$DIALOG_HEIGHT, MacroManagement.png is $size"
read -r width height <<<"$size"
want="$((MAIN_X + (MAIN_WIDTH - width) / 2)) $((MAIN_Y + (MAIN_HEIGHT - height) / 2))"
[[ "$DIALOG_X $DIALOG_Y" == "$want" ]] || fail "the dialog is at ($DIALOG_X, $DIALOG_Y), expected centred at ($want)"

case_ "the skin pictures are at their places, the empty lists show their ground"
skin_shown() {
  capture_dialog || return 1
  # The two check boxes unticked; the macro and step lists (no macro yet) bitmap 145 from (7, 22).
  shows "$skin/Pane.png" 15x15+0+0 296 315 && shows "$skin/Pane.png" 15x15+0+0 368 168 &&
    shows "$RESOURCES/bitmap_145.png" 113x275+7+22 20 80 && shows "$RESOURCES/bitmap_145.png" 113x275+7+22 150 80
}
wait_until 5 skin_shown || fail "a check box or a list differs from its picture (kept in $WORK/dialog.png)"

case_ "Cancel changes neither file"
cp "$home/keymap.bin" "$WORK/keymap.before"
cp "$home/MacroDefine.bin" "$WORK/macros.before" 2>/dev/null
on_dialog 48 380   # 新建
on_dialog 368 412  # 取消
wait_until 5 dialog_closed || fail "the dialog did not close with 取消"
if [[ -f $WORK/macros.before ]]; then
  cmp -s "$WORK/macros.before" "$home/MacroDefine.bin" || fail "MacroDefine.bin changed after 取消"
else
  [[ ! -e $home/MacroDefine.bin ]] || fail "MacroDefine.bin was written after 取消"
fi
cmp -s "$WORK/keymap.before" "$home/keymap.bin" || fail "keymap.bin changed after 取消"

case_ "New, record typed keys, stop, OK writes the macro"
open_macro_manager || finish
on_dialog 48 380   # 新建: 宏指令_001, selected
on_dialog 330 110  # 开始录制
# The keys go to the dialog, which has the focus: the hook sees what X gives a wine window.
xdotool key --delay 80 a b
sleep 0.3
on_dialog 330 110  # 停止录制
if [[ -n ${VELMORA_SCREENSHOT:-} ]]; then capture_dialog && cp "$WORK/dialog.png" "$VELMORA_SCREENSHOT"; fi
on_dialog 308 412  # 确定
wait_until 5 dialog_closed || fail "the dialog did not close with 确定"
wait_until 5 test -s "$home/MacroDefine.bin" || fail "MacroDefine.bin was not written after 确定"
# Record 0: the name 宏指令_001 in UTF-16LE; loop count 1, no delays; A and B pressed and released,
# in keyboard codes (A 0x04, B 0x05) and in host key numbers (0x41, 0x42).
expect_bytes "$home/MacroDefine.bin" 0 "8f 5b 07 63 e4 4e 5f 00 30 00 30 00 31 00 00 00"
expect_bytes "$home/MacroDefine.bin" 510 "01 00 00 01 04 81 04 01 05 81 05 00"
expect_bytes "$home/MacroDefine.bin" 703 "01 41 81 41 01 42 81 42 00"

case_ "保存 sends the macro to the keyboard's first slot"
CLICK_WINDOW=$WID click_at 950 620  # 保存
slot_holds_macro() { [[ $(bytes "$sim" "$SIM_MACRO_SLOTS" 10) == "00 01 01 04 81 04 01 05 81 05" ]]; }
wait_until 10 slot_holds_macro
expect_bytes "$sim" "$SIM_MACRO_SLOTS" "00 01 01 04 81 04 01 05 81 05 00"

case_ "the step list's menu gives the next step a delay, a double click edits it in place"
open_macro_manager || finish
# 宏指令_001 is shown: A dn, A up, B dn, B up. Row 0 selected, then 插入延迟 (the fourth item)
# from its menu: A up waits 50 ms, shown as a row of its own.
on_dialog "$STEP_X" "$(step_row_y 0)"
on_dialog "$STEP_X" "$(step_row_y 0)" 3
xdotool key --delay 150 Down Down Down Down Return
sleep 0.5
# The delay row is row 1: 300 typed over the 50 in its box, Enter keeps it.
xdotool mousemove --sync --window "$DID" "$STEP_X" "$(step_row_y 1)" click --repeat 2 --delay 80 1
sleep 0.5
xdotool type --delay 60 300
xdotool key Return
sleep 0.5
dialog || fail "Enter in the edit box closed the dialog"
xdotool key Escape
sleep 0.5
dialog || fail "Escape closed the dialog"

case_ "the loop check box opens the loop-count box to typed digits"
on_dialog 303 322  # 循环次数's check box
on_dialog 370 340  # the loop-count box, which shows 1
xdotool key --delay 60 End BackSpace 1 2 x
sleep 0.3
on_dialog 308 412  # 确定
wait_until 5 dialog_closed || fail "the dialog did not close with 确定"
# 300 ms takes the long form: 0xFF (a release with an escaped delay), the key, 0x01 0x2C. The box
# took the digits and dropped the letter: loop count 12.
steps_edited() { [[ $(bytes "$home/MacroDefine.bin" 513 11) == "01 04 ff 04 01 2c 01 05 81 05 00" ]]; }
wait_until 5 steps_edited
expect_bytes "$home/MacroDefine.bin" 510 "0c 00 00 01 04 ff 04 01 2c 01 05 81 05 00"
expect_bytes "$home/MacroDefine.bin" 703 "01 41 ff 41 01 2c 01 42 81 42 00"

case_ "a key held while recording is one press and one release"
if command -v xset >/dev/null; then
  # The display repeats a held key after 250 ms, 30 times a second.
  xset r on
  xset r rate 250 30
  open_macro_manager || finish
  on_dialog 48 380   # 新建: 宏指令_002, selected
  on_dialog 330 110  # 开始录制
  xdotool keydown j
  sleep 1
  xdotool keyup j
  sleep 0.3
  on_dialog 330 110  # 停止录制
  on_dialog 308 412  # 确定
  wait_until 5 dialog_closed || fail "the dialog did not close with 确定"
  # Record 1: J (code 0x0D, key number 0x4A) pressed and released, once.
  record_1_is_one_j() { [[ $(bytes "$home/MacroDefine.bin" $((894 + 513)) 5) == "01 0d 81 0d 00" ]]; }
  wait_until 5 record_1_is_one_j
  expect_bytes "$home/MacroDefine.bin" $((894 + 513)) "01 0d 81 0d 00"
  expect_bytes "$home/MacroDefine.bin" $((894 + 703)) "01 4a 81 4a 00"
else
  echo "skipped: xset is not installed"
fi

case_ "a key assigned to the macro in the key assignment dialog, then 保存 sends it"
# Key "Y" on the keyboard picture; the dialog's "宏" tab, the first row of its macro list
# (宏指令_001) and its "保存"; the main window's "保存". Y's entry is the key table's 40th.
Y_ENTRY=156 KEYMAP_KEY_TABLE=792
key_dialog() { KID=$(xdotool search --onlyvisible --name '^按键设置$' 2>/dev/null | head -n 1); [[ -n $KID ]]; }
CLICK_WINDOW=$WID click_at 496 296
if wait_until 10 key_dialog; then
  sleep 0.5
  CLICK_WINDOW=$KID click_at 120 45   # 宏
  CLICK_WINDOW=$KID click_at 60 87    # 宏指令_001
  CLICK_WINDOW=$KID click_at 284 257  # 保存
  wait_until 5 bash -c "! xdotool search --onlyvisible --name '^按键设置\$' >/dev/null 2>&1" ||
    fail "the key assignment dialog did not close after its 保存"
  CLICK_WINDOW=$WID click_at 950 620  # 保存
  # A macro key's entry begins with the macro kind, 04.
  y_plays_macro() { [[ $(bytes "$sim" $((SIM_KEY_TABLE + Y_ENTRY)) 1) == 04 ]]; }
  wait_until 10 y_plays_macro ||
    fail "key Y's entry in the keyboard is $(bytes "$sim" $((SIM_KEY_TABLE + Y_ENTRY)) 4), not a macro's"
  [[ $(bytes "$home/keymap.bin" $((KEYMAP_KEY_TABLE + Y_ENTRY)) 4) == "$(bytes "$sim" $((SIM_KEY_TABLE + Y_ENTRY)) 4)" ]] ||
    fail "keymap.bin's entry for Y is $(bytes "$home/keymap.bin" $((KEYMAP_KEY_TABLE + Y_ENTRY)) 4), the keyboard's $(bytes "$sim" $((SIM_KEY_TABLE + Y_ENTRY)) 4)"
else
  fail "a click on key Y opened no key assignment dialog"
fi

case_ "the main window's close button then ends the program"
close_velmora
finish
