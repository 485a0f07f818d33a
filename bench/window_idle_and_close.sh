#!/usr/bin/env bash
# The window at rest and at its end, against the simulated keyboard under Xvfb:
#  - wake-ups of each thread of an idle window over 10 s (voluntary context switches; goal: at
#    most one a second for the whole process),
#  - resident memory at idle (goal: no more than 45 MB),
#  - the key assignment dialog: from the release of a click on key E to its window's map (goal:
#    under 100 ms), timed by map_waiter (built beside the benchmarks); the time counts from
#    xdotool's start, so it includes xdotool's own start (timed alone as well),
#  - the close button: from the click to the end of the process when nothing changed (goal: at
#    most 50 ms). xdotool sends the button's release (which the window acts on) just before it
#    ends, so the time runs from xdotool's end to the process's end.
# Usage: bench/window_idle_and_close.sh PATH-OF-velmora [RUNS]
# (map_waiter is looked for in the build's bench/ folder, beside program/.)
set -euo pipefail
velmora=${1:?usage: bench/window_idle_and_close.sh PATH-OF-velmora [RUNS]}
runs=${2:-5}
map_waiter=$(dirname "$velmora")/../bench/map_waiter
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-bench.XXXXXX")
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/displayfd" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
read -r -t 20 number <"$work/displayfd"
export DISPLAY=:$number QT_QPA_PLATFORM=xcb

now_us() { local t; t=$(date +%s%N); echo $((t / 1000)); }
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
switches() {  # the voluntary context switches of every thread of process $1
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'
}
start_window() {
  "$velmora" --home "$work/home" --sim "$work/kb.sim" >/dev/null 2>&1 &
  pid=$!
  wid=""
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -1 || true)
    [[ -n $wid ]] && break
    sleep 0.1
  done
  [[ -n $wid ]] || { echo "the window did not show" >&2; exit 1; }
  sleep 1  # the start-up read and the first paint are done
}

start_window
before=$(switches "$pid")
sleep 10
after=$(switches "$pid")
rss_kb=$(awk '/^VmRSS/ { print $2 }' /proc/"$pid"/status)
echo "idle window: $(((after - before) / 10)) wake-ups a second ($((after - before)) in 10 s; goal <= 1); resident memory $((rss_kb / 1024)) MB (goal <= 45)"
kill "$pid"; wait "$pid" 2>/dev/null || true

opens=() closes=() xdotool_starts=()
for ((i = 0; i < runs; i++)); do
  start_window
  if [[ -x $map_waiter ]]; then
    xdotool mousemove --sync --window "$wid" 415 296  # key E
    sleep 0.3
    "$map_waiter" 5 >"$work/mapped" &
    waiter=$!
    until grep -q ready "$work/mapped" 2>/dev/null; do sleep 0.01; done
    xdotool mousedown 1
    sleep 0.2
    start=$(now_us)  # the dialog opens on the release, which xdotool sends once it has started
    xdotool mouseup 1
    wait "$waiter" 2>/dev/null || true
    mapped=$(sed -n 2p "$work/mapped")
    [[ -n $mapped ]] && opens+=($((mapped - start)))
    start=$(now_us)
    xdotool getmouselocation >/dev/null
    xdotool_starts+=($(($(now_us) - start)))
    sleep 0.3
    dialog=$(xdotool search --onlyvisible --name '^按键设置$' 2>/dev/null | head -1 || true)
    if [[ -n $dialog ]]; then  # its own close button, top right
      xdotool mousemove --sync --window "$dialog" 310 9 click 1
      sleep 0.3
    fi
  fi
  xdotool mousemove --sync --window "$wid" 985 12
  sleep 0.3
  xdotool click 1
  start=$(now_us)
  wait "$pid" || true
  closes+=($(($(now_us) - start)))
done
if ((${#opens[@]})); then
  awk -v o="$(median "${opens[@]}")" -v x="$(median "${xdotool_starts[@]}")" -v n="${#opens[@]}" 'BEGIN {
    printf "key assignment dialog: median %.1f ms from xdotool'"'"'s start to the dialog'"'"'s window over %d runs, an upper bound (xdotool alone: %.1f ms; goal < 100)\n", o / 1000, n, x / 1000
  }'
fi
awk -v c="$(median "${closes[@]}")" -v n="$runs" 'BEGIN {
  printf "close button: median %.1f ms from the click to the end of the process over %d runs (goal <= 50)\n", c / 1000, n
}'
