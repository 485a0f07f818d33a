#!/usr/bin/env bash
# set and show: each setting lands in its byte of keymap.bin; bad values change nothing.
source "$(dirname "$0")/lib.sh"

home=$(read_home)
keymap=$home/keymap.bin

case_ "set stores each setting in its image byte"
expect 0 --home "$home" set effect=3 speed=9 brightness=50 direction=bottom gamemode=on winlock=on \
  response=10 rate=3
expect_size "$keymap" 204340
expect_bytes "$keymap" 11 "03"                     # ReportRate
expect_bytes "$keymap" 7449 "0a 03 09 32 00 04 01" # ResponseTime, lighting group, GameMode
expect_bytes "$keymap" 7477 "01"                   # WinLock

case_ "the lowest values and the other names"
expect 0 --home "$home" set effect=1 speed=0 brightness=0 direction=left gamemode=off winlock=off \
  response=1 rate=0
expect_bytes "$keymap" 11 "00"
expect_bytes "$keymap" 7449 "01 01 00 00 00 01 00"
expect_bytes "$keymap" 7477 "00"
for pair in right:02 top:03; do
  expect 0 --home "$home" set direction="${pair%%:*}"
  expect_bytes "$keymap" 7454 "${pair##*:}"
done

case_ "show reads back what set stored"
expect 0 --home "$home" set effect=2 speed=4 brightness=17 direction=top gamemode=on winlock=on response=3 rate=1
expect 0 --home "$home" show
for row in 'effect +2' 'speed +4' 'brightness +17' 'direction +top' 'gamemode +on' 'winlock +on' \
  'response +3 \(6 ms\)' 'rate +1'; do
  expect_contains "$OUT" "^  $row\$"
done
expect 0 --home "$home" show --json
expect_contains "$OUT" '"settings":\{"effect":2,"speed":4,"brightness":17,"direction":3,"gamemode":1,"winlock":1,"response":3,"rate":1\}'

case_ "values out of range are refused and nothing changes"
before=$(snapshot "$home")
while read -r args; do
  # shellcheck disable=SC2086
  expect 2 --home "$home" set $args
  expect_contains "$ERR" '^usage: velmora-cli set NAME=VALUE'
done <<'TABLE'
effect=0
effect=7
effect=+3
effect=3x
effect=
effect
speed=10
brightness=51
brightness=-1
direction=up
direction=3
gamemode=yes
winlock=1
response=0
response=11
rate=4
volume=3
effect=4 rate=9
TABLE
[[ $(snapshot "$home") == "$before" ]] || fail "a refused set changed the program folder"

case_ "a short keymap.bin is shown as far as it holds, and not changed"
short=$(new_home)
head -c 7452 /dev/zero | tr '\0' '\007' >"$short/keymap.bin"
expect 0 --home "$short" show
expect_contains "$OUT" '^  effect +7$'
expect_contains "$OUT" '^  brightness +0$'
# The rest of its image was never read: a set would make it look whole to a later apply.
expect 1 --home "$short" set brightness=5
expect_contains "$ERR" 'run `velmora-cli read`'
expect_size "$short/keymap.bin" 7452

case_ "a keymap.bin longer than the layout is read up to the layout"
long=$(read_home)
head -c 95660 /dev/zero | tr '\0' '\001' >>"$long/keymap.bin"  # 300000 bytes
expect 0 --home "$long" show --json
expect 0 --home "$long" set rate=2
expect_size "$long/keymap.bin" 204340
expect_bytes "$long/keymap.bin" 10 "00 02 00"

case_ "a keymap.bin of the full size that holds no configuration is not taken for one"
for fill in '\000' '\001'; do
  damaged=$(new_home)
  head -c 204340 /dev/zero | tr '\0' "$fill" >"$damaged/keymap.bin"
  before=$(snapshot "$damaged")
  expect 1 --home "$damaged" set brightness=5
  expect_contains "$ERR" 'run `velmora-cli read`'
  [[ $(snapshot "$damaged") == "$before" ]] || fail "a refused set changed the folder"
done

finish
