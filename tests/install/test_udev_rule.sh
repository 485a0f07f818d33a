#!/usr/bin/env bash
# The installed udev rule gives the logged-in user the keyboard's hidraw nodes, and nothing else:
# its match is tried, as udev tries it, on a recorded attribute walk of the keyboard's hidraw
# node, so that a typo in the rule (a wrong id, upper-case hex, ATTR for ATTRS) fails here.
# Usage: test_udev_rule.sh RULE-FILE
set -uo pipefail
here=$(dirname "$0")
source "$here/udev_match.sh"
RULES=${1:?usage: test_udev_rule.sh RULE-FILE}
WALK=$here/data/hidraw-attribute-walk.txt
WORK=$(mktemp -d "${TMPDIR:-/tmp}/velmora-udev.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The rule file holds one rule line, which grants access by the uaccess tag.
rule=$(grep -Ev '^[[:space:]]*(#|$)' "$RULES")
(($(grep -c . <<<"$rule") == 1)) || fail "expected one rule line in $RULES, found: $rule"
rule_keys "$rule" | grep -qx $'TAG\t+=\tuaccess' || fail "the rule does not add the uaccess tag: $rule"
# systemd applies uaccess tags in 73-seat-late.rules: the rule must come before it.
number=$(basename "$RULES" | grep -Eo '^[0-9]+')
[[ -n $number ]] && ((10#$number < 73)) || fail "$(basename "$RULES") does not sort before 73-seat-late.rules"

# Devices as the walk shows them: the keyboard's hidraw node, and nodes the rule must leave alone.
cp "$WALK" "$WORK/keyboard"
sed 's/ATTRS{idVendor}=="04d9"/ATTRS{idVendor}=="046d"/' "$WALK" >"$WORK/other-vendor"
sed 's/ATTRS{idProduct}=="a123"/ATTRS{idProduct}=="a124"/' "$WALK" >"$WORK/other-product"
sed '0,/SUBSYSTEM=="hidraw"/s//SUBSYSTEM=="input"/' "$WALK" >"$WORK/input-node"
# The keyboard's vendor id on the host controller and the controller's on the keyboard: the ids
# are matched on one device of the chain, so the rule must not take them from two.
sed -e 's/ATTRS{idVendor}=="04d9"/ATTRS{idVendor}=="swap"/' -e 's/ATTRS{idVendor}=="1d6b"/ATTRS{idVendor}=="04d9"/' \
  -e 's/ATTRS{idVendor}=="swap"/ATTRS{idVendor}=="1d6b"/' "$WALK" >"$WORK/split-ids"

expect() {  # expect match|no-match DEVICE [RULE]
  local want=$1 device=$2 line=${3:-$rule} status
  rule_matches "$line" "$WORK/$device"
  status=$?
  ((status == 2)) && { fail "the rule could not be read: $line"; return; }
  if [[ $want == match ]]; then
    ((status == 0)) || fail "does not match $device: $line"
  else
    ((status == 1)) || fail "matches $device: $line"
  fi
}

expect match keyboard
expect no-match other-vendor
expect no-match other-product
expect no-match input-node
expect no-match split-ids

# The faults this check is for: each spoilt copy of the rule misses the keyboard.
while IFS= read -r spoilt; do
  expect no-match keyboard "$spoilt"
done < <(sed -e 's/04d9/04D9/' <<<"$rule"
  sed -e 's/a123/A123/' <<<"$rule"
  sed -e 's/ATTRS{idVendor}/ATTR{idVendor}/' <<<"$rule"
  sed -e 's/ATTRS{idProduct}/ATTRS{idproduct}/' <<<"$rule"
  sed -e 's/SUBSYSTEM=="hidraw"/SUBSYSTEM=="usb"/' <<<"$rule"
  sed -e 's/04d9/04d8/' <<<"$rule")

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
