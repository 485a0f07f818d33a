#!/usr/bin/env bash
# `velmora-cli read` as a whole process (start, the start-up read against the simulated keyboard,
# the files, the end) beside the protocol's own floor: the sum of the fixed pauses the read asked
# for, taken from its exchange trace. Goal: median wall time <= 1.10 x the floor.
# The same run also times `velmora-cli --version` (starting and ending the process, no work), since
# on some machines starting any process costs several milliseconds; the second ratio leaves it out.
# Usage: bench/cli_read.sh PATH-OF-velmora-cli [RUNS]
set -euo pipefail
cli=${1:?usage: bench/cli_read.sh PATH-OF-velmora-cli [RUNS]}
runs=${2:-15}
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"
"$cli" --home "$work/home" --sim "$work/kb.sim" read >/dev/null  # the keyboard file exists from here

now_us() { local t; t=$(date +%s%N); echo $((t / 1000)); }
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

reads=() starts=()
for ((i = 0; i < runs; i++)); do
  rm -f "$work/trace"
  start=$(now_us)
  "$cli" --home "$work/home" --sim "$work/kb.sim" --trace "$work/trace" read >/dev/null
  reads+=($(($(now_us) - start)))
  start=$(now_us)
  "$cli" --version >/dev/null
  starts+=($(($(now_us) - start)))
done
floor_ms=$(awk '$1 == "sleep" { sum += $2 } END { print sum + 0 }' "$work/trace")
awk -v m="$(median "${reads[@]}")" -v s="$(median "${starts[@]}")" -v f="$floor_ms" -v n="$runs" 'BEGIN {
  printf "velmora-cli read: median %.1f ms over %d runs, floor %d ms, ratio %.2f (goal <= 1.10)\n", m / 1000, n, f, m / 1000 / f
  printf "velmora-cli --version (process start and end only): median %.1f ms; read without it: %.1f ms, ratio %.2f\n",
         s / 1000, (m - s) / 1000, (m - s) / 1000 / f
}'
