#!/usr/bin/env bash
# The Windows window does what the Linux window does: one scenario, clicked and typed the same way
# into the Linux program (Qt, on the X display) and into velmora.exe (under wine, on the same
# display afterwards), each on a fresh simulated keyboard, leaves byte-identical keymap.bin,
# MacroDefine.bin, profiles and keyboard memory.
# Usage: same_window_as_linux.sh LINUX-PROGRAM-FOLDER WINDOWS-PROGRAM-FOLDER (wine set up as for
# test_main_window.sh).
set -uo pipefail
LINUX_DIR=$(realpath "${1:?usage: same_window_as_linux.sh LINUX-PROGRAM-FOLDER WINDOWS-PROGRAM-FOLDER}")
PROGRAM_DIR=$(realpath "${2:?usage: same_window_as_linux.sh LINUX-PROGRAM-FOLDER WINDOWS-PROGRAM-FOLDER}")
source "$(dirname "$0")/wine_window_session.sh"
[[ -x $LINUX_DIR/velmora && -f $LINUX_DIR/png/main.png ]] ||
  { echo "SKIPPED: no Linux velmora with its skin in $LINUX_DIR"; exit 0; }

# The scenario, in the main window WID: the lighting section unfolded, the brightness slider
# dragged from 50 to 30, the direction "left"; key "E" given the function 剪切 in the key
# assignment dialog (its 基本功能 tab, the glyph of the 快捷键 group, the group's second row, its
# 保存); 保存.
key_dialog() { KEY_DIALOG=$(xdotool search --onlyvisible --name '^按键设置$' 2>/dev/null | head -n 1); [[ -n $KEY_DIALOG ]]; }
key_dialog_closed() { ! key_dialog; }
scenario() {
  click_at 30 115
  xdotool mousemove --sync --window "$WID" 225 238 mousedown 1
  sleep 0.15
  xdotool mousemove --sync --window "$WID" 147 238
  sleep 0.15
  xdotool mouseup 1
  sleep 0.3
  click_at 196 205
  click_at 415 296
  if wait_until 10 key_dialog; then
    sleep 0.5
    local point
    for point in "202 45" "19 116" "60 148" "284 257"; do
      CLICK_WINDOW=$KEY_DIALOG click_at $point
    done
    wait_until 5 key_dialog_closed || fail "the key assignment dialog did not close after its 保存"
  else
    fail "a click on key E opened no key assignment dialog"
  fi
  click_at 950 620  # 保存
}

# Waits until the keyboard's memory stops changing after the save (the writes end with it).
settled() {
  local before
  before=$(md5sum <"$1")
  sleep 1
  [[ $(md5sum <"$1") == "$before" ]]
}

case_ "the Linux window runs the scenario"
linux_home="$WORK/linux-home"
linux_sim="$WORK/linux.sim"
mkdir -p "$linux_home"
cp -r "$LINUX_DIR/png" "$LINUX_DIR/VER.bin" "$LINUX_DIR/Configure" "$linux_home/"
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=xcb "$LINUX_DIR/velmora" --home "$linux_home" --sim "$linux_sim" >"$WORK/linux.out" 2>&1 &
VELMORA_PID=$!
if wait_until 30 main_window && wait_until 10 test -s "$linux_home/keymap.bin"; then
  scenario
  wait_until 10 settled "$linux_sim"
  close_velmora
else
  fail "the Linux main window did not show; output: $(cat "$WORK/linux.out")"
fi

case_ "velmora.exe runs the same scenario"
if start_velmora && wait_until 10 test -s "$home/keymap.bin"; then
  scenario
  wait_until 10 settled "$sim"
  close_velmora
else
  fail "the Windows main window did not show; output: $(cat "$WORK/velmora.out")"
fi

case_ "both leave the same bytes"
compare_file() {  # what, Linux file, Windows file
  if [[ ! -e $2 && ! -e $3 ]]; then return; fi
  cmp -s "$2" "$3" || fail "$1 differs: $(cmp "$2" "$3" 2>&1 | head -n 1)"
}
compare_file "the keyboard's memory" "$linux_sim" "$sim"
compare_file keymap.bin "$linux_home/keymap.bin" "$home/keymap.bin"
compare_file MacroDefine.bin "$linux_home/MacroDefine.bin" "$home/MacroDefine.bin"
for profile in "$linux_home"/Configure/*.bin "$home"/Configure/*.bin; do
  name=$(basename "$profile")
  compare_file "Configure/$name" "$linux_home/Configure/$name" "$home/Configure/$name"
done
# The scenario changed something: equal factory files would prove nothing.
[[ $(od -An -tx1 -j 14 -N 1 "$sim" | tr -d ' ') == 1e ]] || fail "the brightness did not reach velmora.exe's keyboard"
[[ $(od -An -tx1 -j $((18 + 84)) -N 4 "$sim" | tr -d ' ') == 00e01b00 ]] ||
  fail "剪切 did not reach velmora.exe's keyboard as key E's entry"
finish
