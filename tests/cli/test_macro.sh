#!/usr/bin/env bash
# macro list, show, add, delete, rename: the library keeps its sorted order, steps are encoded as
# a recording would encode them, and every change rebuilds the keyboard's macro slots.
source "$(dirname "$0")/lib.sh"

home=$(read_home)
library=$home/MacroDefine.bin
keymap=$home/keymap.bin

case_ "add: default name, steps as recorded, files written"
expect 0 --home "$home" macro add dn:A delay:50 up:A
expect_contains "$OUT" '^macro 0 宏指令_001$'
expect_size "$library" 169860
expect_size "$keymap" 204340
[[ $(macro_at "$library" 0 0 14) == "8f 5b 07 63 e4 4e 5f 00 30 00 30 00 31 00" ]] || fail "name of macro 0"
[[ $(macro_at "$library" 0 510 3) == "01 00 01" ]] || fail "loop count 1 and the record-delays flag"
[[ $(macro_at "$library" 0 513 5) == "01 04 b2 04 00" ]] || fail "device steps of macro 0"
[[ $(macro_at "$library" 0 703 5) == "01 41 b2 41 00" ]] || fail "host steps of macro 0"

case_ "add: a name, a loop count and an escaped delay"
expect 0 --home "$home" macro add Zoom --loop 300 dn:LCtrl delay:200 dn:F5 up:F5 up:LCtrl
expect_contains "$OUT" '^macro 0 Zoom$'
[[ $(macro_at "$library" 0 510 3) == "2c 01 01" ]] || fail "loop count 300 little-endian, delays flag"
[[ $(macro_at "$library" 0 513 11) == "01 e0 7f 3e 00 c8 81 3e 81 e0 00" ]] || fail "device steps of Zoom"
[[ $(macro_at "$library" 0 703 11) == "01 a2 7f 74 00 c8 81 74 81 a2 00" ]] || fail "host steps of Zoom"

case_ "the list stays sorted and the slots follow it"
expect 0 --home "$home" macro add alpha dn:B up:B
expect 0 --home "$home" macro list
[[ $OUT == $'0 alpha\n1 Zoom\n2 宏指令_001' ]] || fail "macro list: $OUT"
[[ $(slot_at "$keymap" 0 6) == "00 01 01 05 81 05" ]] || fail "slot 0 holds alpha"
[[ $(slot_at "$keymap" 1 4) == "01 2c 01 e0" ]] || fail "slot 1 holds Zoom (loop 300 big-endian)"
[[ $(slot_at "$keymap" 2 6) == "00 01 01 04 b2 04" ]] || fail "slot 2 holds 宏指令_001"

case_ "show: the step rows as the macro manager lists them"
expect 0 --home "$home" macro show Zoom
expect_contains "$OUT" '^loop    on, 300 times$'
expect_contains "$OUT" '^delays  recorded$'
[[ $(sed -n '/^steps$/,$p' <<<"$OUT") == $'steps\n  LCtrl  dn\n  200 ms\n  F5  dn\n  F5  up\n  LCtrl  up' ]] ||
  fail "rows of Zoom: $OUT"
expect 0 --home "$home" macro show 0
expect_contains "$OUT" '^name    alpha$'
expect_contains "$OUT" '^loop    off$'
expect 0 --home "$home" show
expect_contains "$OUT" '^   1  Zoom  loop 300, delays recorded$'
expect_contains "$OUT" '^      LCtrl  dn \| 200 ms \| F5  dn \| F5  up \| LCtrl  up$'

case_ "delete: later macros move down, the slot after the last keeps its bytes"
expect 0 --home "$home" macro delete Zoom
expect 0 --home "$home" macro list
[[ $OUT == $'0 alpha\n1 宏指令_001' ]] || fail "macro list after delete: $OUT"
[[ $(slot_at "$keymap" 1 6) == "00 01 01 04 b2 04" ]] || fail "slot 1 holds 宏指令_001"
[[ $(slot_at "$keymap" 2 6) == "00 01 01 04 b2 04" ]] || fail "slot 2 kept its old bytes"
[[ $(macro_at "$library" 2 0 2) == "00 00" ]] || fail "record 2 is cleared"

case_ "rename: the macro moves to its sorted place with its steps"
expect 0 --home "$home" macro rename 1 aaa
expect_contains "$OUT" '^macro 0 aaa$'
expect 0 --home "$home" macro list
[[ $OUT == $'0 aaa\n1 alpha' ]] || fail "macro list after rename: $OUT"
[[ $(macro_at "$library" 0 513 5) == "01 04 b2 04 00" ]] || fail "aaa kept its steps"
[[ $(slot_at "$keymap" 0 6) == "00 01 01 04 b2 04" ]] || fail "slot 0 holds aaa"

case_ "bad input is refused and nothing changes"
before=$(snapshot "$home")
name255=$(printf 'n%.0s' {1..255})
steps96=$(repeat 48 dn:A up:A)
while IFS='|' read -r args message; do
  # shellcheck disable=SC2086
  expect 2 --home "$home" macro $args
  expect_contains "$ERR" "$message"
  expect_contains "$ERR" '^usage: velmora-cli macro'
done <<TABLE
|macro needs a sub-command
frob|unknown macro sub-command 'frob'
list all|unexpected argument 'all'
show|takes one NAME or INDEX
show 7|no macro '7'
show nope|no macro 'nope'
add dn:Nope|unknown key in 'dn:Nope'
add dn:255|no code for the key in 'dn:255'
add delay:50 dn:A|the first step carries no delay
add dn:A delay:50|'delay:50' is not followed by a key action
add dn:A delay:0 up:A|must be 1..60000 ms
add dn:A delay:60001 up:A|must be 1..60000 ms
add --loop 1000 dn:A|loop count must be 0..999
add dn:A --loop|--loop needs a count
add one two|unexpected argument 'two'
add dn:A dn:A|'dn:A' repeats the step before it
add dn:A up:B|'up:B' releases a key that no earlier step presses
add $name255 dn:A|at most 254 characters
add $steps96|do not fit in one macro
delete nope|no macro 'nope'
delete|takes one NAME or INDEX
rename nope x|no macro 'nope'
rename 0|takes OLD and NEW
TABLE
expect 2 --home "$home" macro add "" dn:A
expect_contains "$ERR" 'cannot be empty'
expect 2 --home "$home" macro rename 0 ""
expect_contains "$ERR" 'cannot be empty'
[[ $(snapshot "$home") == "$before" ]] || fail "a refused macro command changed the program folder"

case_ "at most 32 macros"
full=$(read_home)
for i in $(seq 1 32); do expect 0 --home "$full" macro add dn:A up:A; done
expect_contains "$OUT" '^macro 31 宏指令_032$'
before=$(snapshot "$full")
expect 1 --home "$full" macro add dn:A up:A
expect_contains "$ERR" 'already holds 32 macros'
[[ $(snapshot "$full") == "$before" ]] || fail "the refused 33rd macro changed the program folder"

case_ "keys follow their macro through add, rename and delete"
keys=$(read_home)
km=$keys/keymap.bin
y_entry=$((KEY_TABLE + 156))  # key Y (key 47)
expect 0 --home "$keys" macro add 宏指令_001 dn:A up:A
expect 0 --home "$keys" macro add 宏指令_003 dn:B up:B
expect 0 --home "$keys" assign Y macro 1
expect_bytes "$km" "$y_entry" "04 01 01 00"
# The default name 宏指令_002 sorts in before the macro of Y.
expect 0 --home "$keys" macro add dn:C up:C
expect_contains "$OUT" '^macro 1 宏指令_002$'
expect_bytes "$km" "$y_entry" "04 01 02 00"
[[ $(record_at "$km" 47 2 4) == "04 01 02 00" ]] || fail "the record of Y names macro 2"
[[ $(slot_at "$km" 2 6) == "00 01 01 05 81 05" ]] || fail "slot 2 plays the steps of Y's macro"
# A rename that sorts the macro first.
expect 0 --home "$keys" macro rename 宏指令_003 aaa
expect_bytes "$km" "$y_entry" "04 01 00 00"
[[ $(slot_at "$km" 0 6) == "00 01 01 05 81 05" ]] || fail "slot 0 plays the steps of Y's macro"
# Deleting another macro moves it down; deleting its own gives Y its own code back.
expect 0 --home "$keys" macro delete 宏指令_001
expect_bytes "$km" "$y_entry" "04 01 00 00"
expect 0 --home "$keys" macro delete aaa
expect_contains "$OUT" '^key Y played a deleted macro'
expect_bytes "$km" "$y_entry" "00 00 1c 00"
[[ $(record_at "$km" 47 1 1) == "00" ]] || fail "the record of Y no longer names a macro"

case_ "a library written in another order keeps each name with its steps, and keys with their macro"
order=$(read_home)
expect 0 --home "$order" macro add alpha dn:A up:A
expect 0 --home "$order" macro add bravo dn:B up:B
# Swap the two records, as a library restored or merged elsewhere may hold them.
dd if="$order/MacroDefine.bin" of="$WORK/r0" bs=894 count=1 status=none
dd if="$order/MacroDefine.bin" of="$WORK/r1" bs=894 skip=1 count=1 status=none
dd if="$WORK/r1" of="$order/MacroDefine.bin" bs=894 seek=0 conv=notrunc status=none
dd if="$WORK/r0" of="$order/MacroDefine.bin" bs=894 seek=1 conv=notrunc status=none
expect 0 --home "$order" macro list
[[ $OUT == $'0 bravo\n1 alpha' ]] || fail "macro list in record order: $OUT"
expect 0 --home "$order" assign Y macro 0
expect_bytes "$order/keymap.bin" "$y_entry" "04 01 00 00"
expect 0 --home "$order" macro add charlie dn:C up:C
expect 0 --home "$order" macro list
[[ $OUT == $'0 alpha\n1 bravo\n2 charlie' ]] || fail "macro list after an add: $OUT"
[[ $(macro_at "$order/MacroDefine.bin" 1 703 4) == "01 42 81 42" ]] || fail "bravo kept its steps"
expect_bytes "$order/keymap.bin" "$y_entry" "04 01 01 00"

case_ "a short MacroDefine.bin is read as far as it holds"
short=$(read_home)
printf 'a\0b\0' >"$short/MacroDefine.bin"
expect 0 --home "$short" macro list
[[ $OUT == "0 ab" ]] || fail "macro list of a short library: $OUT"
expect 0 --home "$short" macro add dn:C up:C
expect_size "$short/MacroDefine.bin" 169860
expect 0 --home "$short" macro list
[[ $OUT == $'0 ab\n1 宏指令_001' ]] || fail "macro list after an add: $OUT"

case_ "a macro named like a number is found by its name before any index"
named=$(read_home)
expect 0 --home "$named" macro add 1 dn:A up:A
expect 0 --home "$named" macro add a dn:B up:B
expect 0 --home "$named" macro add b dn:C up:C
expect 0 --home "$named" macro list
[[ $OUT == $'0 1\n1 a\n2 b' ]] || fail "macro list: $OUT"
expect 0 --home "$named" macro delete 1
expect_contains "$OUT" '^deleted macro 0 1$'
# With no macro of that name left, a number is an index again.
expect 0 --home "$named" macro rename 1 first
expect_contains "$OUT" '^macro 1 first$'
expect 0 --home "$named" macro list
[[ $OUT == $'0 a\n1 first' ]] || fail "macro list after delete and rename: $OUT"

case_ "step words in any case are steps, never a macro's name"
expect 0 --home "$named" macro add DN:A Delay:20 Up:A
expect_contains "$OUT" '^macro 2 宏指令_001$'
expect 0 --home "$named" macro show 宏指令_001
[[ $(sed -n '/^steps$/,$p' <<<"$OUT") == $'steps\n  A  dn\n  20 ms\n  A  up' ]] || fail "rows: $OUT"

case_ "a macro change whose keymap.bin cannot be written is not made at all"
home=$(read_home)
expect 0 --home "$home" macro add first dn:A up:A
expect 0 --home "$home" macro add second dn:B up:B
before=$(snapshot "$home")
# Files may grow to 180 KiB: MacroDefine.bin (169860 bytes) fits, keymap.bin (204340) does not,
# as on a disk that fills up between the two.
OUT=$( (trap '' XFSZ; ulimit -f 180; exec "$CLI" --home "$home" macro delete 0) 2>"$WORK/stderr")
STATUS=$?
ERR=$(<"$WORK/stderr")
[[ $STATUS == 1 ]] || fail "macro delete with keymap.bin unwritable: status $STATUS"
expect_contains "$ERR" 'keymap\.bin.*File too large'
expect_contains "$ERR" 'MacroDefine\.bin was put back'
[[ $(snapshot "$home") == "$before" ]] || fail "the failed change left the folder changed"
# The retry deletes one macro, not a second one.
expect 0 --home "$home" macro delete 0
expect 0 --home "$home" macro list
[[ $(grep -c . <<<"$OUT") == 1 ]] || fail "after the retry: $OUT"
expect_contains "$OUT" 'second'

finish
