# How udev decides whether a rule line applies to a device, over the text that
# `udevadm info --attribute-walk` prints for it. Source it; `rule_matches RULE WALK` succeeds when
# every match key of the rule line holds:
#   KERNEL, SUBSYSTEM, DRIVER, ATTR{name}          on the device itself;
#   KERNELS, SUBSYSTEMS, DRIVERS, ATTRS{name}      all on one device of the chain (the device or
#                                                  one of its parents).
# Values are shell patterns, as udev's are (*, ?, [...]); "==" must match and "!=" must not.
# Assignments (=, +=, -=, :=) are not matches and are skipped.

# walk_entries WALK: one line per printed key: "BLOCK<TAB>KEY<TAB>VALUE", block 0 the device.
walk_entries() {
  awk '
    /^  looking at (parent )?device / { block = (started ? block + 1 : 0); started = 1; next }
    started && match($0, /^    [A-Z]+(\{[^}]*\})?=="/) {
      key = substr($0, 5, RLENGTH - 7)
      value = substr($0, RLENGTH + 1)
      sub(/"$/, "", value)
      printf "%d\t%s\t%s\n", block, key, value
    }' "$1"
}

# rule_keys RULE: one line per key of the rule line: "KEY<TAB>OPERATOR<TAB>VALUE". Fails on
# text that is not a key.
rule_keys() {
  local rest=$1
  local pattern='^[[:space:],]*([A-Z_]+(\{[^}]*\})?)[[:space:]]*(==|!=|\+=|-=|:=|=)[[:space:]]*"([^"]*)"(.*)$'
  while [[ $rest =~ [^[:space:],] ]]; do
    [[ $rest =~ $pattern ]] || { echo "not a rule key: $rest" >&2; return 1; }
    printf '%s\t%s\t%s\n' "${BASH_REMATCH[1]}" "${BASH_REMATCH[3]}" "${BASH_REMATCH[4]}"
    rest=${BASH_REMATCH[5]}
  done
}

# _key_holds ENTRIES BLOCK KEY OPERATOR PATTERN: the device of BLOCK has KEY and its value
# matches (==) or does not match (!=) the pattern. A key the device lacks never matches.
_key_holds() {
  local entries=$1 block=$2 key=$3 op=$4 pattern=$5 value found=0
  while IFS=$'\t' read -r b k v; do
    [[ $b == "$block" && $k == "$key" ]] && { value=$v; found=1; break; }
  done <<<"$entries"
  ((found)) || return 1
  # shellcheck disable=SC2053 # the value is a pattern, as in udev
  if [[ $op == "==" ]]; then [[ $value == $pattern ]]; else [[ $value != $pattern ]]; fi
}

# rule_matches RULE WALK
rule_matches() {
  local entries keys key op value blocks block ok
  entries=$(walk_entries "$2")
  keys=$(rule_keys "$1") || return 2
  blocks=$(cut -f1 <<<"$entries" | sort -nu)
  local -a parent_keys=()
  while IFS=$'\t' read -r key op value; do
    [[ $op == "==" || $op == "!=" ]] || continue
    case $key in
      KERNEL | SUBSYSTEM | DRIVER | ATTR\{*)
        _key_holds "$entries" 0 "$key" "$op" "$value" || return 1 ;;
      KERNELS | SUBSYSTEMS | DRIVERS | ATTRS\{*)
        parent_keys+=("$key"$'\t'"$op"$'\t'"$value") ;;
      *)
        echo "rule_matches: match key $key is not supported here" >&2
        return 2 ;;
    esac
  done <<<"$keys"
  ((${#parent_keys[@]} == 0)) && return 0
  for block in $blocks; do
    ok=1
    for entry in "${parent_keys[@]}"; do
      IFS=$'\t' read -r key op value <<<"$entry"
      # On the device itself the walk prints the keys without their S: KERNEL for KERNELS.
      if ((block == 0)); then
        case $key in KERNELS | SUBSYSTEMS | DRIVERS) key=${key%S} ;; ATTRS\{*) key=ATTR${key#ATTRS} ;; esac
      fi
      _key_holds "$entries" "$block" "$key" "$op" "$value" || { ok=0; break; }
    done
    ((ok)) && return 0
  done
  return 1
}
