#!/usr/bin/env bash
# The windows of velmora.exe's shell under wine on a virtual X display: the skinned message box
# (恢复's question: Return answers with the default 取消, Tab then Return with 确定), the window
# menu (Alt+Space) with the About box, and the notification icon (wine shows the notification area
# as its own "Wine System Tray" window): the minimise button hides the window into it and a double
# click on the icon brings it back; without a keyboard the window waits hidden and the icon's menu
# item 退出 ends the program.
# Usage: test_shell_windows.sh PROGRAM-FOLDER (as test_main_window.sh).
set -uo pipefail
PROGRAM_DIR=$(realpath "${1:?usage: test_shell_windows.sh PROGRAM-FOLDER}")
source "$(dirname "$0")/wine_window_session.sh"

tray() { TRAY=$(xdotool search --onlyvisible --name '^Wine System Tray$' 2>/dev/null | head -n 1); [[ -n $TRAY ]]; }
main_hidden() { [[ -z $(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null) ]]; }
# The program's icon is the first in the tray window, under wine's caption.
ICON_X=12 ICON_Y=31
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }

start_velmora || { fail "the main window did not show; program output: $(cat "$WORK/velmora.out")"; finish; }
wait_until 10 test -s "$home/keymap.bin" || fail "keymap.bin was not written after the start-up read"

case_ "with the keyboard the window shows and the icon is in the notification area"
wait_until 10 tray || fail "no notification area with the program's icon showed"

case_ "the skinned question of 恢复: Return answers 取消, Tab and Return answer 确定"
brightness() { bytes "$sim" 14 1; }
# The brightness dragged from 50 to 30 and saved first, so that the factory reset shows.
click_at 30 115
sleep 0.5  # the section unfolds before its slider is dragged
drag_at 225 238 147 238
click_at 950 620  # 保存
brightness_is() { [[ $(brightness) == "$1" ]]; }
wait_until 5 brightness_is 1e || fail "the saved brightness is $(brightness), not 1e"
question() { QID=$(xdotool search --onlyvisible --name '^出厂设置$' 2>/dev/null | head -n 1); [[ -n $QID ]]; }
no_question() { ! question; }
click_at 830 620  # 恢复
if wait_until 10 question; then
  eval "$(xdotool getwindowgeometry --shell "$QID")"
  ((WIDTH >= 240)) || fail "the box is $WIDTH pixels wide, narrower than 240"
  xdotool key Return
  wait_until 5 no_question || fail "Return did not close the question"
  sleep 1
  [[ $(brightness) == 1e ]] || fail "Return answered 确定: the brightness is $(brightness)"
else
  fail "no question named 出厂设置 showed"
fi
click_at 830 620
if wait_until 10 question; then
  xdotool key Tab Return
  wait_until 5 no_question || fail "Tab and Return did not close the question"
  wait_until 15 brightness_is 32 ||
    fail "确定 did not reset the keyboard: the brightness is $(brightness)"
else
  fail "no question named 出厂设置 showed the second time"
fi
sleep 2  # the reset reads the keyboard again

case_ "Alt+Space opens the window menu; its About item shows the About box"
click_at 500 600  # an empty place: the window has the keyboard's focus
xdotool key alt+space
sleep 0.8
# The About item is the menu's last (wine adds an About Wine item with the same mnemonic).
xdotool key Up Return
about() { AID=$(xdotool search --onlyvisible --name '^关于 Quorvel$' 2>/dev/null | head -n 1); [[ -n $AID ]]; }
if wait_until 10 about; then
  xdotool key Return
  wait_until 10 bash -c "! xdotool search --onlyvisible --name '^关于 Quorvel\$' >/dev/null 2>&1" ||
    fail "Return did not close the About box"
else
  fail "no About box showed"
  xdotool key Escape Escape
fi

case_ "the minimise button hides the window into the notification area"
click_at 965 12
wait_until 10 main_hidden || fail "the window is still shown after the minimise button"

case_ "a double click on the icon shows the window again"
tray && CLICK_WINDOW=$TRAY click_at $ICON_X $ICON_Y
xdotool click --repeat 2 --delay 80 1 2>/dev/null
wait_until 10 main_window || fail "the window did not come back after a double click on the icon"
close_velmora
tray && fail "the icon stayed in the notification area after the program ended"

case_ "without a keyboard the window waits hidden, and the icon's 退出 ends the program"
"$wine" "$PROGRAM_DIR/velmora.exe" --home "$(windows_path "$home")" --lang zh >"$WORK/velmora.out" 2>&1 &
VELMORA_PID=$!
if wait_until 60 tray; then
  sleep 1
  main_hidden || fail "the window shows although no keyboard is attached"
  before=$(visible_windows)
  CLICK_WINDOW=$TRAY click_at $ICON_X $ICON_Y 3
  menu=""
  for ((i = 0; i < 50; i++)); do
    [[ -n $menu ]] && break
    menu=$(comm -13 <(echo "$before") <(visible_windows) | while read -r w; do
      eval "$(xdotool getwindowgeometry --shell "$w")"
      ((HEIGHT < 40)) && echo "$w"  # the menu is one item high; the balloon is taller
    done | head -n 1)
    sleep 0.1
  done
  if [[ -n $menu ]]; then
    eval "$(xdotool getwindowgeometry --shell "$menu")"
    xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
    wait_until 10 bash -c "! kill -0 $VELMORA_PID 2>/dev/null" || fail "退出 did not end the program"
  else
    fail "no menu showed on a right click on the icon"
  fi
else
  fail "no notification area with the program's icon showed without a keyboard; output: $(cat "$WORK/velmora.out")"
fi
finish
