#!/usr/bin/env bash
# The keyboard hook under a real X server, with keys typed through XTEST: each physical key gives
# the code the keyboard sends for it whatever the layout, desktop shortcuts are captured while the
# keyboard is grabbed, and nothing is typed into the window's text box.
source "$(dirname "$0")/lib.sh"
PROBE=${KEYHOOK_PROBE:?the test runs from ctest, which names the probe program}
command -v setxkbmap >/dev/null || skip_all "setxkbmap is not installed (scripts/setup installs it)"
start_display
PROBE_PID=""

# start_probe MODE: the probe window owns the hook; waits until it has grabbed the keyboard.
start_probe() {
  stop_probe
  OUT=$(mktemp "$WORK/probe.XXXXXX")
  "$PROBE" "$1" >"$OUT" 2>"$OUT.err" &
  PROBE_PID=$!
  wait_until 10 grep -q '^grab 1' "$OUT" || fail "the probe did not grab the keyboard: $(cat "$OUT" "$OUT.err")"
}
stop_probe() {
  [[ -n $PROBE_PID ]] || return 0
  kill "$PROBE_PID" 2>/dev/null
  wait "$PROBE_PID" 2>/dev/null
  PROBE_PID=""
}
# hooked [press|release]: the hooked keys so far as "vk" (press) or "vk/r" (release), one line.
hooked() { awk '$1 == "key" { printf "%s%s ", $2, ($3 == "release" ? "/r" : "") }' "$OUT" | sed 's/ $//'; }
expect_hooked() {
  wait_until 5 test "$(hooked)" == "$1" || fail "hooked '$(hooked)', expected '$1'"
}

case_ "US layout: letters, digits, F-keys, both keys of each modifier pair, Windows and menu keys"
setxkbmap -display "$DISPLAY" us
start_probe 0
keys a z 1 0 F1 Shift_L Shift_R Control_L Control_R Alt_L Alt_R Super_L Menu F12
# xdotool types a right-hand modifier with the left one of its kind held (as its modifier state)
expect_hooked "65 90 49 48 112 160 160 161 162 162 163 164 164 165 91 93 123"
grep -q '^text $' "$OUT" || fail "the text box took typed keys: $(grep '^text' "$OUT")"
grep -q '^grab 0' "$OUT" || fail "closing the window did not give the keyboard back"
keys b
sleep 0.3
[[ $(hooked) == *" 123" ]] || fail "a key was hooked after the window closed: $(hooked)"

case_ "desktop shortcuts are captured instead of acting"
start_probe 0
keys alt+Tab ctrl+alt+t Super_L
expect_hooked "164 9 162 164 84 91"

case_ "keypad keys give the same codes with Num Lock off and on"
start_probe 0
keys KP_Home KP_End KP_Delete KP_Enter KP_Add Num_Lock KP_Home KP_End KP_Delete KP_Enter KP_Add Num_Lock
expect_hooked "103 97 110 108 107 144 103 97 110 108 107 144"

case_ "mode 1 reports releases"
start_probe 1
keys a ctrl+c
# xdotool lets go of a chord in the order it pressed it
expect_hooked "65 65/r 162 67 162/r 67/r"

case_ "a held key is one press (mode 0) or one press and one release (mode 1)"
auto_repeat_on
start_probe 0
hold b 1
hold ctrl+q 1
expect_hooked "66 162 81"
start_probe 1
hold j 1
expect_hooked "74 74/r"

case_ "German layout: the key typing 'y' is the keyboard's Z"
setxkbmap -display "$DISPLAY" de
start_probe 0
keys y z odiaeresis ssharp numbersign Alt_L
expect_hooked "90 89 186 189 220 164"

case_ "French layout: the key typing 'a' is the keyboard's Q, '&' its 1"
setxkbmap -display "$DISPLAY" fr
start_probe 0
keys a q ampersand
expect_hooked "81 65 49"

stop_probe
finish
