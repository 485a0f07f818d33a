#!/usr/bin/env bash
# `velmora-cli read` as a whole process (start, the start-up read against the simulated keyboard,
# the files, the end) beside the protocol's own floor: the sum of the fixed pauses the read asked
# for, taken from its exchange trace. Goal: median wall time <= 1.10 x the floor.
# Usage: bench/cli_read.sh PATH-OF-velmora-cli [RUNS]
set -euo pipefail
cli=${1:?usage: bench/cli_read.sh PATH-OF-velmora-cli [RUNS]}
runs=${2:-15}
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"
"$cli" --home "$work/home" --sim "$work/kb.sim" read >/dev/null  # the keyboard file exists from here

times=()
for ((i = 0; i < runs; i++)); do
  rm -f "$work/trace"
  start=$(date +%s%N)
  "$cli" --home "$work/home" --sim "$work/kb.sim" --trace "$work/trace" read >/dev/null
  end=$(date +%s%N)
  times+=($(((end - start) / 1000)))
done
floor_ms=$(awk '$1 == "sleep" { sum += $2 } END { print sum + 0 }' "$work/trace")
median_us=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
awk -v m="$median_us" -v f="$floor_ms" -v n="$runs" 'BEGIN {
  printf "velmora-cli read: median %.1f ms over %d runs, floor %d ms, ratio %.2f (goal <= 1.10)\n", m / 1000, n, f, m / 1000 / f
}'
