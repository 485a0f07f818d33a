# The common part of the tests that drive velmora.exe's dialogs under wine on a virtual X display,
# sourced by them: checks and their report, waiting, a new Xvfb on a free display, a copy of the
# program folder's data as the program's home, velmora.exe started on a simulated keyboard, and
# clicks, the bytes of a file. (test_main_window.sh still has its own copy of these.)
# The sourcing test sets PROGRAM_DIR first; the caller made the wine prefix (WINEPREFIX, with the
# X11 driver unmanaged and the CJK font substitutes) and runs nothing else in it meanwhile;
# VELMORA_WINE names wine's runner.
wine=${VELMORA_WINE:-/usr/lib/wine/wine64}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WORK=$(mktemp -d "${TMPDIR:-/tmp}/velmora-wine-window.XXXXXX")
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/bytes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/texts.sh"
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

# The prefix's server stopped first: the desktop process of a program run earlier (an earlier
# window test's) stays on the display it was started on, which is gone.
wineserver=$(dirname "$wine")/wineserver
[[ -x $wineserver ]] || wineserver=$(command -v wineserver || true)
if [[ -n $wineserver ]]; then
  "$wineserver" -k >/dev/null 2>&1
  "$wineserver" -w >/dev/null 2>&1
fi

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

# The program's home: the program folder's data, copied; the simulated keyboard is made in its
# factory state by the program.
home="$WORK/home"
mkdir -p "$home"
cp -r "$PROGRAM_DIR/png" "$PROGRAM_DIR/VER.bin" "$PROGRAM_DIR/Configure" "$home/"
sim="$WORK/keyboard.sim"

# The language velmora.exe speaks in the tests, whatever wine's: Chinese unless VELMORA_TEST_LANG
# names another (the tests find windows by their titles through `text`).
TEST_LANG=${VELMORA_TEST_LANG:-zh}

# Starts velmora.exe in TEST_LANG and waits for its main window (WID); false when it did not show.
start_velmora() {
  "$wine" "$PROGRAM_DIR/velmora.exe" --home "$(windows_path "$home")" --sim "$(windows_path "$sim")" --lang "$TEST_LANG" \
    >"$WORK/velmora.out" 2>&1 &
  VELMORA_PID=$!
  wait_until 60 main_window
}
main_window() { WID=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -n 1); [[ -n $WID ]]; }

# click_at X Y [BUTTON] in the window WID (or the window named by CLICK_WINDOW).
click_at() {
  xdotool mousemove --sync --window "${CLICK_WINDOW:-$WID}" "$1" "$2"
  sleep 0.15
  xdotool click "${3:-1}"
  sleep 0.3
}

# drag_at X1 Y1 X2 Y2 in the window WID (or CLICK_WINDOW): the left button pressed at one point and
# released at the other.
drag_at() {
  xdotool mousemove --sync --window "${CLICK_WINDOW:-$WID}" "$1" "$2" mousedown 1
  sleep 0.15
  xdotool mousemove --sync --window "${CLICK_WINDOW:-$WID}" "$3" "$4"
  sleep 0.15
  xdotool mouseup 1
  sleep 0.3
}

# Ends the program with the main window's close button.
close_velmora() {
  CLICK_WINDOW=$WID click_at 985 12
  if wait_until 10 bash -c "! kill -0 $VELMORA_PID 2>/dev/null"; then
    wait "$VELMORA_PID" 2>/dev/null
    VELMORA_PID=""
  else
    fail "the program did not end"  # the cleanup ends it
  fi
}
