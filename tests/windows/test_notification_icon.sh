#!/usr/bin/env bash
# velmora.exe's notification icon and window menu under wine on a virtual X display (wine shows
# the notification area as its own "Wine System Tray" window): with the keyboard the window shows,
# the minimise button hides it into the notification area and a double click on the icon brings
# it back; Alt+Space opens the window menu with the About box; without a keyboard the window waits
# hidden and the icon's menu item 退出 ends the program.
# Usage: test_notification_icon.sh PROGRAM-FOLDER (as test_main_window.sh).
set -uo pipefail
PROGRAM_DIR=$(realpath "${1:?usage: test_notification_icon.sh PROGRAM-FOLDER}")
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
"$wine" "$PROGRAM_DIR/velmora.exe" --home "$(windows_path "$home")" >"$WORK/velmora.out" 2>&1 &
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
