#!/usr/bin/env bash
# The command line itself: help, version, usage errors and their exit statuses.
source "$(dirname "$0")/lib.sh"

home=$(new_home)

case_ "help and version"
expect 0 --help
expect_contains "$OUT" '^usage: velmora-cli \[--home DIR\] \[--sim FILE\] \[--trace FILE\] COMMAND'
for command in read apply reset show set assign macro profile; do
  expect_contains "$OUT" "^  $command( |$)"
done
expect 0 --version
expect_contains "$OUT" '^velmora-cli [0-9]+\.[0-9]+'

case_ "usage errors name what was wrong"
while IFS='|' read -r args message; do
  # shellcheck disable=SC2086
  expect 2 --home "$home" $args
  expect_contains "$ERR" "$message"
  expect_contains "$ERR" '^usage: velmora-cli '
done <<'TABLE'
|no command given
frobnicate|unknown command frobnicate
--bogus show|unknown option --bogus
show --yaml|unexpected argument '--yaml'
set|set needs at least one NAME=VALUE
TABLE
expect 2 --home
expect_contains "$ERR" '--home needs a value'
expect 2 --home "$WORK/missing" show
expect_contains "$ERR" 'no such folder'

case_ "nothing is written by a refused command"
[[ -z $(ls -A "$home") ]] || fail "the program folder is not empty: $(ls -A "$home")"

case_ "--home=DIR and --sim=FILE forms"
expect 0 --home="$home" --sim="$WORK/args.sim" read
expect 0 --home="$home" set rate=2
expect_bytes "$home/keymap.bin" 11 "02"

case_ "--sim in a folder that does not exist is refused, not a new keyboard"
home=$(new_home)
expect 2 --home "$home" --sim "$WORK/no/such/folder/keyboard.sim" read
expect_contains "$ERR" 'no such folder for the simulated keyboard'
[[ ! -e $WORK/no ]] || fail "the folder was created"
[[ -z $(ls -A "$home") ]] || fail "the program folder was written"

finish
