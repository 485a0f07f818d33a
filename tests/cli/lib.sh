# Helpers shared by the command-line tests. Source it with the path of velmora-cli as $1.
# Every check records a failure and goes on; `finish` reports them and sets the exit status.
set -uo pipefail

CLI=${1:?usage: test_x.sh PATH-OF-velmora-cli}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/velmora-cli-test.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
failures=0
current=""

# Names the case that the following checks belong to.
case_() { current=$1; }

fail() {
  echo "FAIL [$current]: $*" >&2
  failures=$((failures + 1))
}

# A fresh, empty program folder.
new_home() { mktemp -d "$WORK/home.XXXXXX"; }

# Runs velmora-cli; leaves its standard output in OUT, standard error in ERR, status in STATUS.
run() {
  OUT=$("$CLI" "$@" 2>"$WORK/stderr")
  STATUS=$?
  ERR=$(<"$WORK/stderr")
}

# expect STATUS ARGS...: runs velmora-cli and checks its exit status.
expect() {
  local want=$1
  shift
  run "$@"
  [[ $STATUS == "$want" ]] || fail "velmora-cli $*: status $STATUS, expected $want; stderr: $ERR"
}

# bytes FILE OFFSET COUNT: the bytes as two-digit hex separated by single spaces.
bytes() { od -An -v -tx1 -j "$2" -N "$3" "$1" | tr -s ' \n' '  ' | sed 's/^ //; s/ $//'; }

# expect_bytes FILE OFFSET "aa bb ...": the file holds exactly these bytes at OFFSET.
expect_bytes() {
  local file=$1 offset=$2 want=$3
  local count=$(((${#want} + 1) / 3))
  local got
  got=$(bytes "$file" "$offset" "$count")
  [[ $got == "$want" ]] || fail "$(basename "$file") at $offset: '$got', expected '$want'"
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

finish() {
  if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}
