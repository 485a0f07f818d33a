#!/usr/bin/env bash
# assign: each choice writes the key's entry, its record and its enable bit into keymap.bin as
# the key assignment dialog's OK does; bad input is refused and changes nothing.
source "$(dirname "$0")/lib.sh"

home=$(read_home)
keymap=$home/keymap.bin

case_ "each choice gives the key its entry"
# key | choice and arguments | entry offset | expected entry
while IFS='|' read -r key choice offset entry; do
  # shellcheck disable=SC2086
  expect 0 --home "$home" assign "$key" $choice
  got=$(entry_at "$keymap" "$offset")
  [[ $got == "$entry" ]] || fail "assign $key $choice: entry '$got', expected '$entry'"
done <<'TABLE'
Esc|key A|20|00 00 04 00
esc|key lctrl|20|00 00 e0 00
Esc|key Enter|20|00 00 28 00
Esc|key 108|20|00 00 58 00
F1|key 175|68|03 00 e9 00
F2|key Media|92|03 00 83 01
Q|combo LCtrl C|36|00 e0 06 00
W|combo LShift|60|00 e1 00 00
E|function 复制|84|00 e0 06 00
R|sound /music/song.mp3|108|0a 00 52 00
Apps|program /usr/bin/true|264|0a 00 5d 00
Volume DOWN|none|428|03 00 ea 00
16|default|428|03 00 ea 00
48|key 48|180|00 00 27 00
TABLE

case_ "the records remember the choice"
expect_bytes "$keymap" $((RECORDS + RECORD_SIZE * 42 + 1)) "01 a2 43 00"           # Q: combination LCtrl C
expect_bytes "$keymap" $((RECORDS + RECORD_SIZE * 42 + 257)) "02"                  # ... count 2
expect_bytes "$keymap" $((RECORDS + RECORD_SIZE * 44 + 1)) "03 00 e0 06 00"        # E: basic function
expect_bytes "$keymap" $((RECORDS + RECORD_SIZE * 45 + 1)) "04 03 00 23 02"        # R: play sound
expect_bytes "$keymap" $((RECORDS + RECORD_SIZE * 45 + 260)) "2f 00 6d 00 75 00"   # "/mu" in UTF-16LE
expect_bytes "$keymap" $((RECORDS + RECORD_SIZE * 101 + 1)) "05"                   # Apps is key 101
expect_bytes "$keymap" $((RECORDS + RECORD_SIZE * 16 + 1)) "00"                    # restored default

case_ "a relative path is stored absolute"
pushd "$WORK" >/dev/null
expect 0 --home "$home" assign F3 folder ./docs/../media
popd >/dev/null
expect 0 --home "$home" show
expect_contains "$OUT" "^ +3  F3 .* folder $WORK/media\$"

case_ "enable bit: --disable clears it, a later assignment sets it again"
# Key T (46): entry offset 132, entry 33, mask byte 5 bit 3.
expect 0 --home "$home" assign T key A --disable
(( (0x$(bytes "$keymap" $((7456 + 5)) 1) & 0x08) == 0 )) || fail "T is still enabled"
expect 0 --home "$home" show --json
expect_contains "$OUT" '"index":46,"label":"T","entry":\[0,0,4,0\],[^}]*\}[^}]*"enabled":false,"changed":true'
expect 0 --home "$home" assign T key B
(( (0x$(bytes "$keymap" $((7456 + 5)) 1) & 0x08) != 0 )) || fail "T is still disabled"

case_ "show describes each key"
expect 0 --home "$home" show
expect_contains "$OUT" '^ +42  Q +00 E0 06 00  yes +yes +combo 162 LCtrl \+ 67 C$'
expect_contains "$OUT" '^ +44  E +00 E0 06 00  yes +yes +function 复制$'
expect_contains "$OUT" '^ +45  R +0A 00 52 00  yes +yes +sound /music/song.mp3$'
expect_contains "$OUT" '^ +100  Apps +0A 00 5D 00  .* +no +untouched$'

case_ "macro: the key plays the macro's slot, and the slots are filled"
expect 0 --home "$home" macro add dn:A up:A
expect 0 --home "$home" assign Y macro 0
expect_bytes "$keymap" $((KEY_TABLE + 156)) "04 01 00 00"
expect_bytes "$keymap" 1304 "00 01 01 04 81 04 00"

case_ "bad input is refused and nothing changes"
before=$(snapshot "$home")
long=$(printf '/%.0s' {1..300})
while IFS='|' read -r args message; do
  # shellcheck disable=SC2086
  expect 2 --home "$home" assign $args
  expect_contains "$ERR" "$message"
  expect_contains "$ERR" '^usage: velmora-cli assign KEY CHOICE'
done <<TABLE
LWin key A|key 96 \\(LWin\\) cannot be assigned
100 key A|key 100 \\(Apps\\) cannot be assigned
108 key A|unknown key '108'
Nope key A|unknown key 'Nope'
Esc|needs a KEY and a CHOICE
Esc key|key takes one VK
Esc key A B|key takes one VK
Esc combo A B C D|combo takes one to three VKs
Esc key Nope|unknown key 'Nope'
Esc key 0|unknown key '0'
Esc key 256|unknown key '256'
Esc key 255|has no key code
Esc macro 1|no macro 1
Esc macro x|no macro x
Esc function 多媒体|no function named '多媒体'
Esc function|function takes one NAME
Esc sound|sound takes one PATH
Esc sound $long|longer than 255
Esc program /etc/passwd|'/etc/passwd' is not a program
Esc program /usr/bin|'/usr/bin' is not a program
Esc frob|unknown choice 'frob'
Esc none extra|none takes no arguments
Esc default --disable|does not go with default
TABLE
[[ $(snapshot "$home") == "$before" ]] || fail "a refused assign changed the program folder"

case_ "a host-action path with a line break is refused, and show never prints a false row"
home=$(read_home)
before=$(snapshot "$home")
expect 2 --home "$home" assign Esc folder $'/tmp/a\nkey 1 (F1): untouched'
expect_contains "$ERR" 'line break'
[[ $(snapshot "$home") == "$before" ]] || fail "a refused path changed the folder"
# A keymap.bin made elsewhere may hold one: it is shown escaped.
printf '\x07' | dd of="$home/keymap.bin" bs=1 seek=$((RECORDS + 1)) conv=notrunc status=none
printf '/\0a\0\n\0X\0' | dd of="$home/keymap.bin" bs=1 seek=$((RECORDS + 260)) conv=notrunc status=none
expect 0 --home "$home" show
expect_lacks "$OUT" '^X'
expect_contains "$OUT" '/a\\x0AX'

finish
