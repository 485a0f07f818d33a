#!/usr/bin/env bash
# The program starts on a simulated keyboard, shows its main window at the skin's size, drawn from
# the skin, and keeps what it read in keymap.bin.
source "$(dirname "$0")/lib.sh"
start_display
home=$(new_home)
sim="$WORK/keyboard.sim"
new_keyboard "$sim"

case_ "the main window shows at the size of main.png"
start_velmora "$home" "$sim"
size=$(identify -format '%w %h' "$home/png/main.png" 2>/dev/null)
[[ "$WIN_W $WIN_H" == "$size" ]] || fail "window is ${WIN_W}x$WIN_H, main.png is $size"

case_ "the window is drawn from the skin"
wait_until 5 test -s "$home/keymap.bin" || fail "keymap.bin was not written after the start-up read"
screenshot "$WORK/window.png"
colours=$(convert "$WORK/window.png" -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" -unique-colors -format '%w' info: 2>/dev/null)
((${colours:-0} > 50)) || fail "the window shows only ${colours:-0} colours"

stop_velmora
finish
