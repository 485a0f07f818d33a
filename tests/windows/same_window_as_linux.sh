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

# The scenario, in the main window WID: a macro recorded in the macro manager (新建, 开始录制,
# "a" typed, 停止录制, 确定) and assigned to key "Y" in the key assignment dialog (its 宏 tab, the
# first macro, 保存); the lighting section unfolded, the brightness slider dragged from 50 to 30,
# the direction "left"; key "E" given the function 剪切 (the 基本功能 tab, the glyph of the 快捷键
# group, the group's second row, 保存); 保存.
key_dialog() { KEY_DIALOG=$(xdotool search --onlyvisible --name "^$(text key_assignment.title)\$" 2>/dev/null | head -n 1); [[ -n $KEY_DIALOG ]]; }
key_dialog_closed() { ! key_dialog; }
macro_manager() { MACROS=$(xdotool search --onlyvisible --name "^$(text macros.title)\$" 2>/dev/null | head -n 1); [[ -n $MACROS ]]; }
macro_manager_closed() { ! macro_manager; }
# in_key_dialog KEY-X KEY-Y POINT...: a click on the key opens the dialog, then the clicks.
in_key_dialog() {
  click_at "$1" "$2"
  shift 2
  if wait_until 10 key_dialog; then
    sleep 0.5
    local point
    for point in "$@"; do
      CLICK_WINDOW=$KEY_DIALOG click_at $point
    done
    wait_until 5 key_dialog_closed || fail "the key assignment dialog did not close after its 保存"
  else
    fail "a click on a key opened no key assignment dialog"
  fi
}
scenario() {
  click_at 140 159  # the macro manager button (lighting section folded)
  if wait_until 10 macro_manager; then
    sleep 0.5
    CLICK_WINDOW=$MACROS click_at 48 380   # 新建
    CLICK_WINDOW=$MACROS click_at 330 110  # 开始录制
    xdotool key --delay 100 a
    sleep 0.3
    CLICK_WINDOW=$MACROS click_at 330 110  # 停止录制
    CLICK_WINDOW=$MACROS click_at 308 412  # 确定
    wait_until 5 macro_manager_closed || fail "the macro manager did not close with 确定"
  else
    fail "the macro manager button opened no macro manager"
  fi
  in_key_dialog 496 296 "120 45" "60 87" "284 257"
  click_at 30 115
  drag_at 225 238 147 238
  click_at 196 205
  in_key_dialog 415 296 "202 45" "19 116" "60 148" "284 257"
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
QT_QPA_PLATFORM=xcb "$LINUX_DIR/velmora" --home "$linux_home" --sim "$linux_sim" --lang "$TEST_LANG" >"$WORK/linux.out" 2>&1 &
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
[[ $(bytes "$sim" 14 1) == 1e ]] || fail "the brightness did not reach velmora.exe's keyboard"
[[ $(bytes "$sim" "$SIM_MACRO_SLOTS" 6) == "00 01 01 04 81 04" ]] || fail "the recorded macro did not reach velmora.exe's keyboard"
[[ -s $home/MacroDefine.bin ]] || fail "velmora.exe wrote no MacroDefine.bin"
[[ $(bytes "$sim" $((SIM_KEY_TABLE + 84)) 4) == "00 e0 1b 00" ]] ||
  fail "剪切 did not reach velmora.exe's keyboard as key E's entry"
finish
