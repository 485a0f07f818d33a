# Helpers shared by the command-line tests. Source it with the path of velmora-cli as $1.
# The checks (case_, fail, finish) are tests/support/checks.sh's.
set -uo pipefail

CLI=${1:?usage: test_x.sh PATH-OF-velmora-cli}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/velmora-cli-test.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/bytes.sh"

# A fresh, empty program folder.
new_home() { mktemp -d "$WORK/home.XXXXXX"; }

# A fresh program folder into which a simulated keyboard's configuration was read: the commands
# that change the configuration refuse to work without one.
read_home() {
  local home
  home=$(new_home)
  "$CLI" --home "$home" --sim "$WORK/read-home.sim" read >/dev/null 2>&1 || echo "FAIL: read into $home" >&2
  echo "$home"
}

# Runs velmora-cli; leaves its standard output in OUT, standard error in ERR, status in STATUS.
# A sanitizer's report (the sanitizer builds of the tests) is a failure whatever the status.
run() {
  OUT=$("$CLI" "$@" 2>"$WORK/stderr")
  STATUS=$?
  ERR=$(<"$WORK/stderr")
  if [[ $ERR == *Sanitizer* || $ERR == *"runtime error"* ]]; then
    fail "velmora-cli $*: sanitizer report:"$'\n'"$ERR"
  fi
}

# expect STATUS ARGS...: runs velmora-cli and checks its exit status.
expect() {
  local want=$1
  shift
  run "$@"
  [[ $STATUS == "$want" ]] || fail "velmora-cli $*: status $STATUS, expected $want; stderr: $ERR"
}

expect_size() {
  local size
  size=$(stat -c %s "$1")
  [[ $size == "$2" ]] || fail "$(basename "$1") has $size bytes, expected $2"
}

# expect_contains TEXT PATTERN: TEXT has a line matching the extended regular expression.
expect_contains() { grep -Eq -- "$2" <<<"$1" || fail "expected a line matching '$2' in:"$'\n'"$1"; }
expect_lacks() { ! grep -Eq -- "$2" <<<"$1" || fail "expected no line matching '$2' in:"$'\n'"$1"; }

# snapshot DIR: one line per file with its checksum, to show that nothing changed.
snapshot() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0r sha256sum); }

# ---- Traces ---------------------------------------------------------------------------------
# trace_shape FILE: the trace without its event lines, as one line of tokens: "set:CC" with the
# command byte of each feature report sent, "sleep:N" for each pause, and get, read or write.
trace_shape() {
  awk '$1 == "event" { next }
       $1 == "set" { printf "set:%s ", $3; next }
       $1 == "sleep" { printf "sleep:%s ", $2; next }
       { printf "%s ", $1 }' "$1" | sed 's/ $//'
}

# repeat N TOKENS...: the tokens N times, separated by single spaces.
repeat() {
  local n=$1 i
  shift
  for ((i = 0; i < n; i++)); do printf '%s ' "$@"; done | sed 's/ $//'
}

# words TEXT...: the words of TEXT separated by single spaces (to write expected shapes freely).
words() { echo $* ; }

# The command set's exchanges, by name, as they appear in a trace shape.
GET_REGIONS=$(words set:88 sleep:10 get \
  set:89 sleep:5 get \
  set:81 sleep:10 get sleep:10 \
  set:84 sleep:10 get sleep:10 \
  set:8d get "$(repeat 8 read)" \
  set:8e get read)
# The start-up read (game mode on, version, every region, a yield after each macro slot), then
# the second lighting read of the hand-over.
STARTUP_READ=$(words set:09 sleep:20 set:80 sleep:10 get sleep:10 "$GET_REGIONS" \
  "$(repeat 32 set:91 get read read read sleep:0)" set:88 sleep:10 get)
# ReadAll: game mode on and 10 ms more, then every region.
READ_ALL=$(words set:09 sleep:20 sleep:10 "$GET_REGIONS" "$(repeat 32 set:91 get read read read)")
SET_LIGHTING="set:08 sleep:10"
SET_KEY_TABLE=$(words set:0d sleep:50 "$(repeat 8 write)" sleep:60)
SET_KEY_ENABLE_MASK="set:0e sleep:10 write"
SET_MACRO_SLOT="set:11 sleep:1 write sleep:0 write sleep:0 write"

# expect_shape FILE EXPECTED: the trace's shape equals EXPECTED (spaces normalised).
expect_shape() {
  local got want
  got=$(trace_shape "$1")
  want=$(words $2)
  [[ $got == "$want" ]] || fail "trace shape differs:"$'\n'"  got:      $got"$'\n'"  expected: $want"
}

# trace_lines FILE TAG: the lines of one kind, e.g. the feature reports sent ("set").
trace_lines() { grep "^$2 " "$1"; }

# ---- keymap.bin ------------------------------------------------------------------------------
KEY_TABLE=792
RECORDS=7480
RECORD_SIZE=772
# entry_at KEYMAP ENTRY-OFFSET: the four bytes of a key-table entry.
entry_at() { bytes "$1" $((KEY_TABLE + $2)) 4; }
# record_at KEYMAP KEY FIELD-OFFSET COUNT: bytes of a key action record.
record_at() { bytes "$1" $((RECORDS + RECORD_SIZE * $2 + $3)) "$4"; }

# ---- MacroDefine.bin -------------------------------------------------------------------------
MACRO_RECORD_SIZE=894
# macro_at LIBRARY INDEX FIELD-OFFSET COUNT: bytes of a macro record (name 0, loop count 510,
# flags 512, device steps 513, host steps 703).
macro_at() { bytes "$1" $((MACRO_RECORD_SIZE * $2 + $3)) "$4"; }
# slot_at KEYMAP SLOT COUNT: the first bytes of a macro slot of the device image.
slot_at() { bytes "$1" $((1304 + 192 * $2)) "$3"; }
