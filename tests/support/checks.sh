# The checks of the shell tests. Every check records a failure and goes on; `finish` reports them
# and ends the test: status 1 when a check failed, else 0. Source it before defining `cleanup`,
# which may read $failures.
failures=0
current=""
case_() { current=$1; }
fail() {
  echo "FAIL [$current]: $*" >&2
  failures=$((failures + 1))
}
finish() {
  if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
  exit 0
}
