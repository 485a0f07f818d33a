#!/usr/bin/env bash
# Remapping a key in the window as a person does: a click on a key of the keyboard picture opens
# the key assignment dialog; a combination is pressed on the keyboard (XTEST) or a function is
# picked from the tree with the mouse; the dialog's
# "保存" marks the key, and the main window's "保存" sends it to the (simulated) keyboard, after
# which nothing is marked. The capture boxes are displays: no edit menu, and a held key is one key.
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
SINGLE_X=160 SINGLE_Y=96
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
dialog_closed() { [[ -z $(top_window "$(text key_assignment.title)") ]]; }

# expect_drawn PICTURE NAME X Y: with the pointer away from the keyboard picture, the key at
# window point (X, Y) shows the keyboard picture PICTURE (kb_hl.png marked, kb_BK.png not).
expect_drawn() {
  xdotool mousemove --sync --window "$WID" 5 640
  sleep 0.5
  screenshot "$WORK/screen.png"
  local x=$(($3 - 10)) y=$(($4 - 10))
  [[ $(screen_pixel $x $y) == "$(picture_pixel "$1" $x $y)" ]] ||
    fail "key $2 is not drawn as in $1: $(screen_pixel $x $y), expected $(picture_pixel "$1" $x $y)"
}

# save_both NAME X Y: the dialog's "保存" (the key is then marked), then the main window's "保存"
# once the dialog has closed (then it is not).
save_both() {
  click_at "$DLG" $SAVE_X $SAVE_Y
  wait_until 5 dialog_closed || fail "the dialog did not close after its save"
  expect_drawn kb_hl.png "$@"
  click_at "$WID" $MAIN_SAVE_X $MAIN_SAVE_Y
  expect_drawn kb_BK.png "$@"
}

# The program's shown windows (the main window, a dialog, a menu).
shown_windows() { xdotool search --onlyvisible --pid "$VELMORA_PID" 2>/dev/null | wc -l; }

start_velmora "$home" "$sim"

case_ "a combination pressed in the dialog reaches the keyboard and the key is marked"
click_at "$WID" $E_X $E_Y
if wait_window "$(text key_assignment.title)"; then
  click_at "$DLG" $COMBO_X $COMBO_Y
  keys ctrl+c
  screenshot "$WORK/dialog-combination.png"
  save_both E $E_X $E_Y
  wait_until 10 entry_is $E_ENTRY "00 e0 06 00"
  expect_bytes "$sim" $E_ENTRY "00 e0 06 00"
fi

case_ "a function picked from the tree with the mouse reaches the keyboard"
click_at "$WID" $C_X $C_Y
if wait_window "$(text key_assignment.title)"; then
  click_at "$DLG" $FUNCTION_TAB_X $TAB_Y
  click_at "$DLG" 19 "$(tree_row_y 3)"  # the glyph of "快捷键" unfolds it
  click_at "$DLG" 60 "$(tree_row_y 5)"  # "剪切", its second child
  save_both C $C_X $C_Y
  wait_until 10 entry_is $C_ENTRY "00 e0 1b 00"
  expect_bytes "$sim" $C_ENTRY "00 e0 1b 00"
fi

case_ "a held key is one key: Ctrl+Q held for a second is LCtrl + Q"
auto_repeat_on
click_at "$WID" $E_X $E_Y
if wait_window "$(text key_assignment.title)"; then
  # E holds LCtrl + C, which a click on the combination box would go on from: the single-key
  # box first starts afresh.
  click_at "$DLG" $SINGLE_X $SINGLE_Y
  click_at "$DLG" $COMBO_X $COMBO_Y
  hold ctrl+q 1
  save_both E $E_X $E_Y
  wait_until 10 entry_is $E_ENTRY "00 e0 14 00"
  expect_bytes "$sim" $E_ENTRY "00 e0 14 00"
fi

case_ "the capture boxes open no edit menu: a right-click does nothing, the menu key is captured"
click_at "$WID" $E_X $E_Y
if wait_window "$(text key_assignment.title)"; then
  windows=$(shown_windows)
  click_at "$DLG" $SINGLE_X $SINGLE_Y 3
  [[ $(shown_windows) == "$windows" ]] || fail "a right-click on the single-key box opened a window"
  click_at "$DLG" $COMBO_X $COMBO_Y 3
  [[ $(shown_windows) == "$windows" ]] || fail "a right-click on the combination box opened a window"
  click_at "$DLG" $SINGLE_X $SINGLE_Y
  keys Menu
  [[ $(shown_windows) == "$windows" ]] || fail "the menu key opened a window"
  save_both E $E_X $E_Y
  wait_until 10 entry_is $E_ENTRY "00 00 65 00" # the menu key's own code
  expect_bytes "$sim" $E_ENTRY "00 00 65 00"
fi

case_ "other keys keep their entries"
expect_bytes "$sim" $((SIM_KEY_TABLE + 36)) "00 00 14 00"  # key 42 ("Q")

stop_velmora
finish
