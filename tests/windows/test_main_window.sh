#!/usr/bin/env bash
# velmora.exe under wine on a virtual X display, as a person would use it: it starts on a
# simulated keyboard, shows its main window at the skin's size with the skin's pictures at their
# places, and a brightness dragged with the mouse and saved with "保存" reaches the keyboard and
# keymap.bin. The window's own close button ends the program.
# Usage: test_main_window.sh PROGRAM-FOLDER   (the Windows build's program folder: velmora.exe,
# png/, VER.bin, Configure/). The caller made the wine prefix (WINEPREFIX, with the X11 driver
# unmanaged and the CJK font substitutes) and runs nothing else in it meanwhile, with its server
# stopped (a desktop process started earlier on no display or another one would stay there);
# VELMORA_WINE names wine's runner.
set -uo pipefail
PROGRAM_DIR=$(realpath "${1:?usage: test_main_window.sh PROGRAM-FOLDER}")
wine=${VELMORA_WINE:-/usr/lib/wine/wine64}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WORK=$(mktemp -d "${TMPDIR:-/tmp}/velmora-wine-window.XXXXXX")
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/bytes.sh"
XVFB_PID=""
VELMORA_PID=""

cleanup() {
  [[ -n $VELMORA_PID ]] && kill -9 "$VELMORA_PID" 2>/dev/null
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  if ((failures > 0)) && [[ -n ${E2E_KEEP:-} ]]; then echo "kept $WORK" >&2; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

wait_until() {
  local limit=$1 i
  shift
  for ((i = 0; i < limit * 10; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
for tool in Xvfb xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (scripts/setup installs it)"; exit 0; }
done
[[ -f $PROGRAM_DIR/velmora.exe && -f $PROGRAM_DIR/png/main.png ]] ||
  { echo "SKIPPED: no velmora.exe with its skin in $PROGRAM_DIR (the build needs VELMORA_SKINGEN)"; exit 0; }

# The display: a new Xvfb on a free display number. Wine's desktop process keeps the display
# (and its size) it was started on: no other wine program may run in the prefix meanwhile.
fifo="$WORK/displayfd"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$fifo" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
read -r -t 20 number <"$fifo" || { fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"; finish; }
export DISPLAY=":$number"

# A Windows path for a path of this system (wine's drive Z: is the root).
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
click_at() {
  xdotool mousemove --sync --window "$WID" "$1" "$2"
  sleep 0.15
  xdotool click 1
  sleep 0.3
}
drag() {
  xdotool mousemove --sync --window "$WID" "$1" "$2" mousedown 1
  sleep 0.15
  xdotool mousemove --sync --window "$WID" "$3" "$4"
  sleep 0.15
  xdotool mouseup 1
  sleep 0.3
}

home="$WORK/home"
mkdir -p "$home"
cp -r "$PROGRAM_DIR/png" "$PROGRAM_DIR/VER.bin" "$PROGRAM_DIR/Configure" "$home/"
sim="$WORK/keyboard.sim"  # made in its factory state by the program

case_ "the main window shows at the size of main.png"
"$wine" "$PROGRAM_DIR/velmora.exe" --home "$(windows_path "$home")" --sim "$(windows_path "$sim")" --lang zh \
  >"$WORK/velmora.out" 2>&1 &
VELMORA_PID=$!
main_window() { WID=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -n 1); [[ -n $WID ]]; }
wait_until 60 main_window || {
  fail "the main window did not show (was the prefix's server left running from a program on no display?);" \
    "program output: $(cat "$WORK/velmora.out")"
  finish
}
eval "$(xdotool getwindowgeometry --shell "$WID")"
WIN_X=$X WIN_Y=$Y
size=$(identify -format '%w %h' "$home/png/main.png")
[[ "$WIDTH $HEIGHT" == "$size" ]] || fail "window is ${WIDTH}x$HEIGHT, main.png is $size"

case_ "the start-up read reaches keymap.bin"
wait_until 10 test -s "$home/keymap.bin" || fail "keymap.bin was not written after the start-up read"

case_ "the skin's pictures are at their places, pixel for pixel"
# name x y: pictures with nothing drawn over them in the window as it starts.
places="logo.png 19 32
button-help-normal.png 936 5
button-min-normal.png 957 5
button-close-normal.png 978 5
kb_BK.png 300 160
text.png 96 610"
# Captures the screen and compares each picture with its place; the differences go to
# $WORK/differences. A new prefix's first start may paint late (wine builds its font cache then).
pictures_in_place() {
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  WIN_X=$X WIN_Y=$Y
  import -window root "$WORK/screen.png" 2>/dev/null || return 1
  : >"$WORK/differences"
  local name x y w h differing
  while read -r name x y; do
    read -r w h < <(identify -format '%w %h' "$home/png/$name")
    convert "$WORK/screen.png" -crop "${w}x${h}+$((WIN_X + x))+$((WIN_Y + y))" +repage -alpha off "$WORK/part.png"
    convert "$home/png/$name" -alpha off "$WORK/picture.png"
    differing=$(compare -metric AE "$WORK/part.png" "$WORK/picture.png" null: 2>&1)
    [[ $differing == 0 ]] || echo "$name at ($x, $y): $differing pixels differ" >>"$WORK/differences"
  done <<<"$places"
  [[ ! -s $WORK/differences ]]
}
xdotool mousemove --sync --window "$WID" 150 450  # an empty place: no key hovered
deadline=$((SECONDS + 15))
until pictures_in_place; do
  ((SECONDS < deadline)) || { fail "$(cat "$WORK/differences")"; break; }
  sleep 0.3
done
[[ -n ${VELMORA_SCREENSHOT:-} ]] &&
  convert "$WORK/screen.png" -crop "${WIDTH}x${HEIGHT}+${WIN_X}+${WIN_Y}" +repage "$VELMORA_SCREENSHOT"

case_ "a press on an empty place drags the window"
# The first move starts the drag; from there the window follows the pointer, which keeps its place
# in the window. Screen coordinates: the window moves under the pointer meanwhile. Wine merges
# pointer moves the program has not read yet, so the drag may begin at the second move instead
# of the first; either way the window must have moved with the pointer after it. (Before the
# save: a window busy writing gets the moves it missed as one.)
xdotool mousemove --sync $((WIN_X + 600)) $((WIN_Y + 520)) mousedown 1
sleep 0.15
for step in 10,0 60,25 110,50; do
  xdotool mousemove --sync $((WIN_X + 600 + ${step%,*})) $((WIN_Y + 520 + ${step#*,}))
  sleep 0.15
done
xdotool mouseup 1
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$WID")"
# Where the drag began in the window: the first move (window 100, 50 further) or the second
# (50, 25 further).
case "$((X - WIN_X)) $((Y - WIN_Y))" in
  "100 50" | "50 25") ;;
  *) fail "the window is at ($X, $Y), expected ($((WIN_X + 100)), $((WIN_Y + 50))) (or, moves merged, ($((WIN_X + 50)), $((WIN_Y + 25))))" ;;
esac

case_ "a brightness dragged with the mouse and saved reaches the keyboard and keymap.bin"
# The lighting header unfolds the brightness slider at (28, 230); its thumb at the factory
# brightness 50 starts at x 223. Dragged 78 pixels left: brightness 30. Lighting bytes: the memory
# file's 12 + 2, keymap.bin's 7450 + 2.
click_at 30 115
drag 225 238 147 238
click_at 950 620  # 保存
wait_until 5 bash -c "[[ \$(od -An -tx1 -j 14 -N 1 '$sim' | tr -d ' ') == 1e ]]"
expect_bytes "$sim" 14 "1e"
expect_bytes "$home/keymap.bin" 7452 "1e"

case_ "the close button ends the program"
click_at 985 12
wait_until 10 bash -c "! kill -0 $VELMORA_PID 2>/dev/null" || fail "the program did not end"
wait "$VELMORA_PID" 2>/dev/null
VELMORA_PID=""
finish
