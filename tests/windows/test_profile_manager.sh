#!/usr/bin/env bash
# The profile manager of velmora.exe under wine on a virtual X display, as a person would use it:
# the main window's 配置 button opens it over the main window with the Config picture behind its
# list; 新建 chosen with the keys from the list's right-click menu writes a new profile into the
# data folder's Configure/; a double click on it renames it in place (Enter keeps the typed name,
# Escape drops it); its close button closes it.
# Usage: test_profile_manager.sh PROGRAM-FOLDER (as test_main_window.sh). VELMORA_SCREENSHOT, when
# set, names a file for a picture of the dialog with the new profile.
set -uo pipefail
PROGRAM_DIR=$(realpath "${1:?usage: test_profile_manager.sh PROGRAM-FOLDER}")
source "$(dirname "$0")/wine_window_session.sh"

start_velmora || { fail "the main window did not show; program output: $(cat "$WORK/velmora.out")"; finish; }
# The start-up read has run once keymap.bin is written: the window takes clicks from then on.
wait_until 10 test -s "$home/keymap.bin" || fail "keymap.bin was not written after the start-up read"
eval "$(xdotool getwindowgeometry --shell "$WID")"
MAIN_X=$X MAIN_Y=$Y

case_ "配置 opens the dialog over the main window at the size of Config.png"
click_at 50 620
dialog() { DID=$(xdotool search --onlyvisible --name '^配置管理$' 2>/dev/null | head -n 1); [[ -n $DID ]]; }
wait_until 10 dialog || { fail "no dialog named 配置管理 showed; program output: $(cat "$WORK/velmora.out")"; finish; }
eval "$(xdotool getwindowgeometry --shell "$DID")"
DIALOG_X=$X DIALOG_Y=$Y
[[ "$X $Y" == "$((MAIN_X - 1)) $((MAIN_Y - 1))" ]] ||
  fail "the dialog is at ($X, $Y), the main window at ($MAIN_X, $MAIN_Y): expected one pixel up and left"
size=$(identify -format '%w %h' "$home/png/Config/Config.png")
[[ "$WIDTH $HEIGHT" == "$size" ]] || fail "the dialog is ${WIDTH}x$HEIGHT, Config.png is $size"

case_ "the list shows the dialog's picture behind its rows"
# Below the rows the list is its ground alone: the dialog's own picture, pixel for pixel.
capture_dialog() {
  import -window root "$WORK/screen.png" 2>/dev/null &&
    convert "$WORK/screen.png" -crop "${WIDTH}x${HEIGHT}+${DIALOG_X}+${DIALOG_Y}" +repage -alpha off "$WORK/dialog.png"
}
ground_shows() {
  capture_dialog || return 1
  convert "$WORK/dialog.png" -crop 259x300+1+240 +repage "$WORK/part.png"
  convert "$home/png/Config/Config.png" -alpha off -crop 259x300+1+240 +repage "$WORK/picture.png"
  [[ $(compare -metric AE "$WORK/part.png" "$WORK/picture.png" null: 2>&1) == 0 ]]
}
wait_until 5 ground_shows || fail "the list's lower part differs from Config.png there"

case_ "新建 from the list's menu, chosen with the keys, writes a new profile"
CLICK_WINDOW=$DID click_at 120 300 3
xdotool key --delay 150 Down Return
wait_until 5 test -f "$home/Configure/Profile_2.bin" ||
  fail "no Profile_2.bin in Configure/: $(ls "$home/Configure")"
[[ -n ${VELMORA_SCREENSHOT:-} ]] && sleep 0.5 && capture_dialog && cp "$WORK/dialog.png" "$VELMORA_SCREENSHOT"

case_ "a double click on the new profile renames it in place"
# The new profile is the second row; rows start at the list's top (dialog y 34).
xdotool mousemove --sync --window "$DID" 60 56 click --repeat 2 --delay 80 1
sleep 0.5
xdotool type --delay 60 Renamed
xdotool key Return
wait_until 5 test -f "$home/Configure/Renamed.bin" || fail "no Renamed.bin in Configure/: $(ls "$home/Configure")"
[[ ! -e $home/Configure/Profile_2.bin ]] || fail "Profile_2.bin is still there beside Renamed.bin"

case_ "Escape in the edit box leaves the name as it was"
xdotool mousemove --sync --window "$DID" 60 56 click --repeat 2 --delay 80 1
sleep 0.5
xdotool type --delay 60 Dropped
xdotool key Escape
sleep 0.5
[[ -f $home/Configure/Renamed.bin && ! -e $home/Configure/Dropped.bin ]] ||
  fail "Configure/ holds $(ls "$home/Configure" | tr '\n' ' ')after Escape"
dialog || fail "Escape in the edit box closed the dialog"

case_ "the close button closes the dialog and leaves the program running"
CLICK_WINDOW=$DID click_at 255 17
wait_until 5 bash -c "! xdotool search --onlyvisible --name '^配置管理$' >/dev/null 2>&1" || fail "the dialog stayed"
kill -0 "$VELMORA_PID" 2>/dev/null || fail "the program ended"

case_ "the main window's close button then ends the program"
close_velmora
finish
