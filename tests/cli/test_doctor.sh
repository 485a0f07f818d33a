#!/usr/bin/env bash
# velmora-cli doctor as a user runs it: in a fresh folder against a simulated keyboard every
# check passes; --read sends exactly what the start-up read sends (without the hand-over's second
# lighting read) and leaves a timed trace; the data folder is only looked at; a program holding
# the folder is named.
source "$(dirname "$0")/lib.sh" "$1"

case_ "a fresh folder and the simulated keyboard"
home=$(new_home)
expect 0 --home "$home" --sim "$WORK/doctor.sim" doctor --read
for check in program keyboard access link "data files" desktop; do
  expect_contains "$OUT" "^(✓|✗|–) $check: "
done
expect_lacks "$OUT" "^✗ "
expect_contains "$OUT" "^✓ link: firmware 1\.9; configuration read in 40 exchanges, .*; both interfaces answered$"
expect_contains "$OUT" "^    trace: $home/doctor-trace.txt$"
[[ -z $ERR ]] || fail "doctor printed on standard error: $ERR"

case_ "the read sends what the start-up read sends, each line timed"
grep -Evq '^[0-9]+\.[0-9]{3} ' "$home/doctor-trace.txt" && fail "a trace line without its time"
cut -d' ' -f2- "$home/doctor-trace.txt" >"$WORK/untimed.txt"
expect_shape "$WORK/untimed.txt" "${STARTUP_READ% set:88 sleep:10 get}"
expect_contains "$(trace_lines "$WORK/untimed.txt" event)" "^event 04 04 00 00$"

case_ "the data folder is looked at, not changed"
echo half >"$home/MacroDefine.bin.tmp-Ab12Cd"
before=$(snapshot "$home")
expect 0 --home "$home" --sim "$WORK/doctor.sim" doctor
expect_contains "$OUT" "leftover of a killed save: $home/MacroDefine\.bin\.tmp-Ab12Cd"
expect_contains "$OUT" "^– link: not run: add --read"
[[ $(snapshot "$home") == "$before" ]] || fail "doctor changed the data folder"

case_ "another program holding the folder is named"
# flock(1) holds the lock on the folder itself, as the program does, while its command runs.
flock -o "$home" sleep 30 &
holder=$!
for _ in $(seq 50); do flock -n -s "$home" true || break; sleep 0.1; done
expect 1 --home "$home" --sim "$WORK/doctor.sim" doctor
expect_contains "$OUT" "^✗ program: the configuration is in use by flock \(pid $holder\)$"
expect_contains "$OUT" "^    → close that program, or wait until it has finished"
kill $(pgrep -P "$holder") "$holder"
wait "$holder" 2>/dev/null

case_ "no keyboard on the system's own HID transport"
expect 3 --home "$home" doctor --read
expect_contains "$OUT" "^✗ keyboard: the keyboard was not found"
expect_contains "$OUT" "^– link: not run"

case_ "--json is JSON"
expect 0 --home "$home" --sim "$WORK/doctor.sim" doctor --read --json
if command -v python3 >/dev/null 2>&1; then
  python3 -c 'import json, sys; d = json.load(sys.stdin); assert [c["name"] for c in d["checks"]] == ["program", "keyboard", "access", "link", "data files", "desktop"]; assert d["status"] == 0' <<<"$OUT" ||
    fail "doctor --json: not the JSON expected: $OUT"
fi

finish
