#!/usr/bin/env bash
# Remapping a key in the window as a person does: a click on a key of the keyboard picture opens
# the key assignment dialog; a combination is pressed on the keyboard (XTEST) or a function is
# picked from the tree with the mouse; the dialog's
# "保存" and then the main window's "保存" send it to the (simulated) keyboard, and the key is
# drawn marked.
source "$(dirname "$0")/lib.sh"
start_display
home=$(new_home)
sim="$WORK/keyboard.sim"
new_keyboard "$sim"

# Key 44 ("E"): its centre in the window and its entry in the key table (offset 84).
E_X=415 E_Y=296 E_ENTRY=$((SIM_KEY_TABLE + 84))
# Key 81 ("C"): its centre in the window and its entry in the key table (offset 76).
C_X=436 C_Y=350 C_ENTRY=$((SIM_KEY_TABLE + 76))
# Points of the dialog: the combination box, its "保存" and the "基本功能" tab; rows of the tree are 16 pixels high
# from y 60, the glyphs of groups sit at x 16..24.
COMBO_X=160 COMBO_Y=146
SAVE_X=284 SAVE_Y=257
FUNCTION_TAB_X=202 TAB_Y=45
tree_row_y() { echo $((60 + 16 * $1 + 8)); }
# The main window's "保存".
MAIN_SAVE_X=950 MAIN_SAVE_Y=620

# The pixel at window point (x, y) on screen, and the same pixel of a keyboard picture.
screen_pixel() { pixel "$WORK/screen.png" $((WIN_X + $1)) $((WIN_Y + $2)); }
picture_pixel() { pixel "$home/png/$1" $(($2 - 300)) $(($3 - 160)); }
entry_is() { [[ $(bytes "$sim" "$1" 4) == "$2" ]]; }
dialog_closed() { [[ -z $(top_window "按键设置") ]]; }

# save_both: the dialog's "保存", then the main window's "保存" once the dialog has closed.
save_both() {
  click_at "$DLG" $SAVE_X $SAVE_Y
  wait_until 5 dialog_closed || fail "the dialog did not close after its save"
  click_at "$WID" $MAIN_SAVE_X $MAIN_SAVE_Y
}

# expect_marked NAME X Y: with the pointer away from the keyboard picture, the key at window point
# (X, Y) shows the highlighted picture.
expect_marked() {
  xdotool mousemove --sync --window "$WID" 5 640
  sleep 0.5
  screenshot "$WORK/screen.png"
  local x=$(($2 - 10)) y=$(($3 - 10))
  [[ $(screen_pixel $x $y) == "$(picture_pixel kb_hl.png $x $y)" ]] ||
    fail "key $1 is not drawn marked: $(screen_pixel $x $y), highlight $(picture_pixel kb_hl.png $x $y)"
}

start_velmora "$home" "$sim"

case_ "a combination pressed in the dialog reaches the keyboard and the key is marked"
click_at "$WID" $E_X $E_Y
if wait_window "按键设置"; then
  click_at "$DLG" $COMBO_X $COMBO_Y
  keys ctrl+c
  screenshot "$WORK/dialog-combination.png"
  save_both
  wait_until 10 entry_is $E_ENTRY "00 e0 06 00"
  expect_bytes "$sim" $E_ENTRY "00 e0 06 00"
  expect_marked E $E_X $E_Y
fi

case_ "a function picked from the tree with the mouse reaches the keyboard"
click_at "$WID" $C_X $C_Y
if wait_window "按键设置"; then
  click_at "$DLG" $FUNCTION_TAB_X $TAB_Y
  click_at "$DLG" 19 "$(tree_row_y 3)"  # the glyph of "快捷键" unfolds it
  click_at "$DLG" 60 "$(tree_row_y 5)"  # "剪切", its second child
  save_both
  wait_until 10 entry_is $C_ENTRY "00 e0 1b 00"
  expect_bytes "$sim" $C_ENTRY "00 e0 1b 00"
  expect_marked C $C_X $C_Y
fi

case_ "other keys keep their entries"
expect_bytes "$sim" $((SIM_KEY_TABLE + 36)) "00 00 14 00"  # key 42 ("Q")

stop_velmora
finish
