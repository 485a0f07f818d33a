#!/usr/bin/env bash
# The brightness slider is dragged with the mouse as a person would: grabbed anywhere on its
# painted thumb, or pressed on its track (which moves it there) and dragged on; "保存" then puts the
# new brightness on the keyboard.
source "$(dirname "$0")/lib.sh"
start_display
home=$(new_home)
sim="$WORK/keyboard.sim"
new_keyboard "$sim"
BRIGHTNESS=$((12 + 2))  # lighting bytes of the memory file: effect, speed, brightness, ...

# The brightness slider lies at (28, 230), 220 x 17; its thumb at position p starts at
# 28 + 195 p / 50 (15 pixels wide), so the factory brightness 50 puts it at x 223..237.
start_velmora "$home" "$sim"
click_at "$WID" 30 115  # the lighting header: unfold

case_ "grabbed at the left of the painted thumb and dragged 78 pixels left"
drag "$WID" 225 238 147 238
click_at "$WID" 950 620  # 保存
expect_bytes "$sim" $BRIGHTNESS "1e"  # 30

case_ "a press on the track moves the thumb there and drags it on"
# Track x 80 is 52 pixels into the slider: 50 * 42 / 210 = 10. The thumb then starts at x 67;
# 39 pixels further right it starts at x 106: position 20.
drag "$WID" 80 238 119 238
click_at "$WID" 950 620
expect_bytes "$sim" $BRIGHTNESS "14"  # 20

stop_velmora
finish
