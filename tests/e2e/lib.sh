# Helpers for tests that drive the real `velmora` program on a virtual X display, as a person
# would: xdotool moves the pointer and types through XTEST, ImageMagick's `import` takes
# screenshots. Source it with the program folder (velmora, velmora-cli, png/, VER.bin) as $1.
# The checks (case_, fail, finish) are tests/support/checks.sh's.
# Each test gets its own display, runtime folder and temporary files, so tests run in parallel.
set -uo pipefail

PROGRAM_DIR=${1:?usage: test_x.sh PROGRAM-FOLDER}
VELMORA="$PROGRAM_DIR/velmora"
CLI="$PROGRAM_DIR/velmora-cli"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/velmora-e2e.XXXXXX")
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/bytes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/texts.sh"
XVFB_PID=""
VELMORA_PID=""
WID=""

cleanup() {
  [[ -n $VELMORA_PID ]] && kill -9 "$VELMORA_PID" 2>/dev/null
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  if ((failures > 0)) && [[ -n ${E2E_KEEP:-} ]]; then echo "kept $WORK" >&2; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

# The test cannot run here at all (no X server program): say so and pass without checking.
skip_all() {
  echo "SKIPPED: $*"
  exit 0
}

# wait_until SECONDS COMMAND...: polls the command every 0.1 s until it succeeds; status 1 when
# the time runs out.
wait_until() {
  local limit=$1 i
  shift
  for ((i = 0; i < limit * 10; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# ---- The display ------------------------------------------------------------------------------
# start_display [WIDTHxHEIGHT]: a new Xvfb on a free display number; exports DISPLAY.
start_display() {
  command -v Xvfb >/dev/null || skip_all "Xvfb is not installed (scripts/setup installs it)"
  local size=${1:-1600x1000} fifo="$WORK/displayfd"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  local number
  read -r -t 20 number <"$fifo" || { fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"; finish; }
  export DISPLAY=":$number"
  # Qt draws on this display; its runtime folder (the single-instance lock) is this test's own.
  export QT_QPA_PLATFORM=xcb
  export XDG_RUNTIME_DIR="$WORK/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
}

# ---- The program ------------------------------------------------------------------------------
# new_home: a fresh program folder holding what ships beside the executable (the skin, VER.bin,
# the shipped profile) but no data files yet.
new_home() {
  local home
  home=$(mktemp -d "$WORK/home.XXXXXX")
  [[ -d $PROGRAM_DIR/png ]] && cp -r "$PROGRAM_DIR/png" "$home/"
  [[ -f $PROGRAM_DIR/VER.bin ]] && cp "$PROGRAM_DIR/VER.bin" "$home/"
  [[ -d $PROGRAM_DIR/Configure ]] && cp -r "$PROGRAM_DIR/Configure" "$home/"
  echo "$home"
}

# main_window: the id of the shown main window, or nothing.
main_window() { xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -n 1; }

# The language the program speaks in the tests, whatever this system's locale: the tests find
# windows and read messages by their texts. VELMORA_TEST_LANG chooses another one; empty, the
# program follows the system (the locale of the environment, a setting in the data folder).
TEST_LANG=${VELMORA_TEST_LANG-zh}

# start_velmora HOME SIM [ARGS...]: starts the program on a simulated keyboard kept in SIM, in
# TEST_LANG, and waits until its main window is shown (after the splash screen and the start-up
# read). Leaves the window id in WID and its top-left corner on the screen in WIN_X, WIN_Y.
start_velmora() {
  local home=$1 sim=$2
  shift 2
  "$VELMORA" --home "$home" --sim "$sim" ${TEST_LANG:+--lang "$TEST_LANG"} "$@" >"$WORK/velmora.out" 2>&1 &
  VELMORA_PID=$!
  wait_until 30 _main_window_shown || {
    fail "the main window did not show; program output: $(cat "$WORK/velmora.out")"
    finish
  }
  window_geometry
}
_main_window_shown() {
  WID=$(main_window)
  [[ -n $WID ]]
}

# window_geometry: WIN_X, WIN_Y, WIN_W, WIN_H of the main window.
window_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  WIN_X=$X WIN_Y=$Y WIN_W=$WIDTH WIN_H=$HEIGHT
}

# top_window NAME: the id of the shown window with exactly this title (a dialog), or nothing.
top_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }

# wait_window NAME: waits until a window with this title shows; leaves its id in DLG and its
# corner in DLG_X, DLG_Y.
wait_window() {
  local name=$1
  wait_until 10 _window_shown "$name" || { fail "no window named '$name' showed"; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$DLG")"
  DLG_X=$X DLG_Y=$Y
}
_window_shown() {
  DLG=$(top_window "$1")
  [[ -n $DLG ]]
}
# wait_window_gone NAME [SECONDS]: waits until no window with this title is shown (5 s unless given).
wait_window_gone() { wait_until "${2:-5}" _window_gone "$1"; }
_window_gone() { [[ -z $(top_window "$1") ]]; }

# click_at WINDOW X Y [BUTTON]: moves the pointer to (X, Y) inside the window, as a person would,
# and clicks (button 1 unless given).
click_at() {
  xdotool mousemove --sync --window "$1" "$2" "$3"
  sleep 0.15
  xdotool click "${4:-1}"
  sleep 0.3
}
# double_click_at WINDOW X Y
double_click_at() {
  xdotool mousemove --sync --window "$1" "$2" "$3"
  sleep 0.15
  xdotool click --repeat 2 --delay 80 1
  sleep 0.3
}
# drag WINDOW X1 Y1 X2 Y2: presses the left button at one point and releases it at the other.
drag() {
  xdotool mousemove --sync --window "$1" "$2" "$3" mousedown 1
  sleep 0.15
  xdotool mousemove --sync --window "$1" "$4" "$5"
  sleep 0.15
  xdotool mouseup 1
  sleep 0.3
}
# keys KEY...: presses and releases each key or chord (xdotool names: ctrl+c, Return, a) through
# XTEST, on whatever window has the keyboard.
keys() {
  xdotool key --delay 60 "$@"
  sleep 0.3
}

# hold KEY SECONDS: presses the key (an xdotool name or chord: ctrl+q), holds it, releases it.
hold() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
  sleep 0.3
}
# auto_repeat_on: the display repeats held keys (X sends a held key's repeats as release and
# press pairs to a client that does not ask for detectable auto-repeat), after 250 ms, 30 a second.
auto_repeat_on() {
  command -v xset >/dev/null || skip_all "xset is not installed (scripts/setup installs it)"
  xset r on
  xset r rate 250 30
}

# screenshot FILE: the whole screen as PNG.
screenshot() { import -window root "$1" 2>/dev/null || fail "screenshot failed"; }

# stop_velmora: ends the program (as a kill: the close button's own steps are not part of this).
stop_velmora() {
  [[ -n $VELMORA_PID ]] || return 0
  kill "$VELMORA_PID" 2>/dev/null
  wait "$VELMORA_PID" 2>/dev/null
  VELMORA_PID=""
}

# ---- The simulated keyboard's memory ----------------------------------------------------------
# new_keyboard SIM: a simulated keyboard in its factory state (made by reading it once).
new_keyboard() {
  local home
  home=$(mktemp -d "$WORK/cli-home.XXXXXX")
  "$CLI" --home "$home" --sim "$1" read >/dev/null 2>&1 || fail "velmora-cli read of a new simulated keyboard failed"
}

# pixel FILE X Y: the colour of one pixel of a PNG as "r,g,b".
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info: 2>/dev/null; }
