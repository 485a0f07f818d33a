#!/usr/bin/env bash
# Nothing reaches the keyboard that nobody read or set: in a folder without a whole keymap.bin
# (never read, or cut short) apply and every command that changes the configuration refuse, say
# to run read first, and leave the keyboard and the folder as they were.
source "$(dirname "$0")/lib.sh"

# A keyboard whose configuration is not the factory one, so that anything sent would show.
sim=$WORK/keyboard.sim
setup=$(new_home)
expect 0 --home "$setup" --sim "$sim" read
expect 0 --home "$setup" set effect=4 brightness=20 rate=2 response=5 winlock=on
expect 0 --home "$setup" assign Caps combo LCtrl C
expect 0 --home "$setup" --sim "$sim" apply
cp "$sim" "$WORK/keyboard.before"

# keyboard_unchanged: the simulated keyboard's memory is byte for byte what it was.
keyboard_unchanged() { cmp -s "$sim" "$WORK/keyboard.before" || fail "the keyboard's memory changed"; }

case_ "apply in an empty folder"
home=$(new_home)
expect 1 --home "$home" --sim "$sim" apply
expect_contains "$ERR" 'run `velmora-cli read` first'
keyboard_unchanged
[[ -z $(ls -A "$home") ]] || fail "the program folder was written"

case_ "commands that change the configuration, then apply, in an empty folder"
# arguments | what is refused
while IFS='|' read -r args; do
  home=$(new_home)
  # shellcheck disable=SC2086
  expect 1 --home "$home" $args
  expect_contains "$ERR" 'run `velmora-cli read` first'
  [[ -z $(ls -A "$home") ]] || fail "velmora-cli $args wrote the program folder"
  expect 1 --home "$home" --sim "$sim" apply
  keyboard_unchanged
done <<'TABLE'
assign Caps key A
assign Esc none
set brightness=5
macro add dn:A up:A
TABLE

case_ "a keymap.bin shorter than the image is refused and left as it is"
home=$(new_home)
head -c 7000 /dev/zero | tr '\0' '\007' >"$home/keymap.bin"
before=$(snapshot "$home")
expect 1 --home "$home" set brightness=5
expect_contains "$ERR" 'shorter than a whole configuration'
expect 1 --home "$home" assign Caps key A
expect 1 --home "$home" --sim "$sim" apply
keyboard_unchanged
[[ $(snapshot "$home") == "$before" ]] || fail "the short keymap.bin was changed"
# read takes the keyboard's configuration over it; then the commands work again.
expect 0 --home "$home" --sim "$sim" read
expect_size "$home/keymap.bin" 204340
expect 0 --home "$home" set brightness=5

case_ "the README's example: read, assign, apply"
home=$(new_home)
expect 0 --home "$home" --sim "$sim" read
expect_contains "$OUT" '^configuration read into keymap.bin$'
expect 0 --home "$home" assign Caps combo LCtrl C
expect_contains "$OUT" '^key 62 \(Caps\): combo 162 LCtrl \+ 67 C$'
expect 0 --home "$home" set winlock=off
expect 0 --home "$home" --sim "$sim" apply
expect_contains "$OUT" '^configuration sent to the keyboard$'
expect_bytes "$sim" $((530 + 1)) "3f"  # only what was set changed: the Windows key unlocked
expect_bytes "$sim" 12 "04"             # the lighting effect stays the keyboard's own

finish
