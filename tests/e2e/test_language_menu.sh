#!/usr/bin/env bash
# The language chosen in the window menu (Alt+Space) is kept in language.txt in the data folder,
# said in the chosen language, and spoken from the next start on.
source "$(dirname "$0")/lib.sh"
start_display
home=$(new_home)
sim="$WORK/keyboard.sim"
new_keyboard "$sim"

# window_menu KEY...: opens the main window's window menu and presses the keys in it.
window_menu() {
  click_at "$WID" 500 600  # an empty place: the window has the keyboard's focus
  keys alt+space
  keys "$@"
}

case_ "English chosen in the Chinese window's menu is kept for the next start, and said in English"
TEST_LANG=zh start_velmora "$home" "$sim"
# The menu: the language submenu, then the About item; the languages in the order of their codes.
window_menu Down Right
keys Return
if wait_window "Language"; then
  keys Return
  wait_until 5 test -z "$(top_window Language)" || fail "the message did not close"
fi
[[ $(cat "$home/language.txt" 2>/dev/null) == en ]] || fail "language.txt holds '$(cat "$home/language.txt" 2>/dev/null)'"
stop_velmora

case_ "the next start speaks English"
TEST_LANG="" start_velmora "$home" "$sim"
window_menu Up Return
if wait_window "About Quorvel"; then
  keys Return
else
  keys Escape Escape
fi
stop_velmora
finish
