#!/usr/bin/env bash
# read, apply and reset against a simulated keyboard: what crosses the wire (from the trace),
# what the keyboard then holds (its memory file) and what keymap.bin holds.
source "$(dirname "$0")/lib.sh"

# Offsets in the simulated keyboard's memory file.
SIM_LIGHTING=12
SIM_GAME_MODE=17
SIM_KEY_TABLE=18
SIM_MASK=530
SIM_MACRO_SLOTS=551

case_ "read: the start-up read, then the hand-over"
home=$(new_home)
sim=$WORK/read.sim
trace=$WORK/read.trace
expect 0 --home "$home" --sim "$sim" --trace "$trace" read
expect_contains "$OUT" '^firmware 1\.9$'
expect_lacks "$OUT" '固件更新'
expect_shape "$trace" "$STARTUP_READ"
trace_lines "$trace" set | head -1 | grep -qx 'set 00 09 01 00 00 00 00 00 f5' || fail "first request is not game mode 1"
grep -qx 'set 00 91 00 1f 00 00 00 00 4f' "$trace" || fail "no read of macro slot 31"
grep -Eq '^event [0-9a-f]{2} 04 ' "$trace" || fail "the acknowledgement of game mode 1 is not in the trace"
grep -Evq '^(set|get) ([0-9a-f]{2} ){8}[0-9a-f]{2}$|^(read|write) ([0-9a-f]{2} ){64}[0-9a-f]{2}$|^sleep [0-9]+$|^event ([0-9a-f]{2} ){3}[0-9a-f]{2}$' "$trace" \
  && fail "the trace holds a line that is not an exchange"
[[ -f $sim ]] || fail "the simulated keyboard's file was not created"
keymap=$home/keymap.bin
expect_size "$keymap" 204340
# Factory lighting (keyboard speed 5 is 10 - 5 = 5 in the image), game mode on after the read,
# report rate 0, response time 1, and the factory entry of Esc (entry offset 20).
expect_bytes "$keymap" 7449 "01 01 05 32 00 01 01"
expect_bytes "$keymap" 11 "00"
expect_bytes "$keymap" $((792 + 20)) "00 00 29 00"
expect_bytes "$keymap" 7477 "00"
# As at the window's first start, every key's record carries the key's own code (Esc 27, LWin 91,
# keypad . 110) and nothing else.
expect_bytes "$keymap" $((RECORDS + RECORD_SIZE * 0)) "1b 00 00"
expect_bytes "$keymap" $((RECORDS + RECORD_SIZE * 96)) "5b 00 00"
expect_bytes "$keymap" $((RECORDS + RECORD_SIZE * 107)) "6e 00 00"

case_ "read appends to the trace"
lines=$(wc -l <"$trace")
expect 0 --home "$home" --sim "$sim" --trace "$trace" read
(($(wc -l <"$trace") >= 2 * lines - 4)) || fail "the second read did not append to the trace"
head -1 "$trace" | grep -qx 'set 00 09 01 00 00 00 00 00 f5' || fail "the trace was truncated"

case_ "read keeps the bytes the keyboard does not report"
home=$(new_home)
head -c 11 /dev/zero | tr '\0' '\125' >"$home/keymap.bin"
expect 0 --home "$home" --sim "$WORK/reserved.sim" read
expect_bytes "$home/keymap.bin" 0 "55 55 55 55 55 55 55 55 55 55 55"

case_ "read: firmware older than the shipped VER.bin prints the update notice"
# A copy of the program in a folder of its own, whose VER.bin is the shipped one.
release=$WORK/release
mkdir -p "$release"
cp "$CLI" "$release/"
for case in "2 0:yes" "1 9:no" "1 8:no"; do
  home=$(new_home)
  version=${case%%:*}
  printf 'VER: %s.%s.0 ' "${version% *}" "${version#* }" >"$release/VER.bin"
  OUT=$("$release/$(basename "$CLI")" --home "$home" --sim "$WORK/version.sim" read 2>&1)
  if [[ ${case##*:} == yes ]]; then
    expect_contains "$OUT" '固件更新'
  else
    expect_lacks "$OUT" '固件更新'
  fi
done

case_ "read: a VER.bin in a data folder of its own does not hide the release's offer"
home=$(new_home)
printf 'VER: 1.2.0 ' >"$home/VER.bin"  # a stale copy from an older release
printf 'VER: 2.0.0 ' >"$release/VER.bin"
OUT=$("$release/$(basename "$CLI")" --home "$home" --sim "$WORK/version.sim" read 2>&1)
expect_contains "$OUT" '固件更新'

case_ "apply with nothing changed sends nothing after its read"
home=$(new_home)
sim=$WORK/apply.sim
expect 0 --home "$home" --sim "$sim" read
trace=$WORK/apply-nothing.trace
expect 0 --home "$home" --sim "$sim" --trace "$trace" apply
expect_shape "$trace" "$READ_ALL"
expect_contains "$OUT" 'nothing to send'

case_ "apply of settings: the lighting command twice and each changed setting"
expect 0 --home "$home" set effect=3 speed=2 brightness=17 direction=top gamemode=off rate=2 response=4
trace=$WORK/apply-settings.trace
expect 0 --home "$home" --sim "$sim" --trace "$trace" apply
expect_shape "$trace" "$READ_ALL $SET_LIGHTING set:09 sleep:20 set:01 sleep:10 set:04 sleep:10 $SET_LIGHTING"
sets=$(trace_lines "$trace" set | tail -5)
expect_contains "$sets" '^set 00 08 01 03 08 00 00 03 e8$'  # phase 1: brightness 0, speed 10 - 2
expect_contains "$sets" '^set 00 09 00 00 00 00 00 00 f6$'
expect_contains "$sets" '^set 00 01 02 00 00 00 00 00 fc$'
expect_contains "$sets" '^set 00 04 04 00 00 00 00 00 f7$'
expect_contains "$sets" '^set 00 08 02 03 08 11 00 03 d6$'  # phase 2 with the brightness
(($(grep -Ec '^event [0-9a-f]{2} 04 ' "$trace") >= 4)) || fail "fewer acknowledgements than waited-for commands"
expect_bytes "$sim" $SIM_LIGHTING "03 08 11 00 03 00"

case_ "apply with game mode off sends it again: the read before it turns game mode on"
trace=$WORK/apply-gamemode.trace
expect 0 --home "$home" --sim "$sim" --trace "$trace" apply
expect_shape "$trace" "$READ_ALL $SET_LIGHTING set:09 sleep:20 $SET_LIGHTING"
expect_bytes "$sim" $SIM_GAME_MODE "00"

case_ "apply of the Windows-key lock sends only the lighting and the enable mask"
expect 0 --home "$home" set gamemode=on winlock=on
trace=$WORK/apply-winlock.trace
expect 0 --home "$home" --sim "$sim" --trace "$trace" apply
expect_shape "$trace" "$READ_ALL $SET_LIGHTING $SET_KEY_ENABLE_MASK $SET_LIGHTING"
expect_bytes "$home/keymap.bin" 7457 "3e"
expect_bytes "$sim" $((SIM_MASK + 1)) "3e"
expect 0 --home "$home" set winlock=off
trace=$WORK/apply-winlock-off.trace
expect 0 --home "$home" --sim "$sim" --trace "$trace" apply
expect_shape "$trace" "$READ_ALL $SET_LIGHTING $SET_KEY_ENABLE_MASK $SET_LIGHTING"
expect_bytes "$sim" $((SIM_MASK + 1)) "3f"

case_ "apply of an assignment and two macros: the key table and exactly the two slots"
expect 0 --home "$home" macro add dn:A up:A
expect 0 --home "$home" macro add dn:B delay:300 up:B
expect 0 --home "$home" assign Caps combo LCtrl C
expect 0 --home "$home" assign F12 macro 1
trace=$WORK/apply-keys.trace
expect 0 --home "$home" --sim "$sim" --trace "$trace" apply
expect_shape "$trace" "$READ_ALL $SET_LIGHTING $SET_KEY_TABLE $SET_MACRO_SLOT $SET_MACRO_SLOT $SET_LIGHTING"
grep -qx 'set 00 11 00 00 03 00 00 00 eb' "$trace" || fail "no write of macro slot 0"
grep -qx 'set 00 11 00 01 03 00 00 00 ea' "$trace" || fail "no write of macro slot 1"
expect_bytes "$sim" $((SIM_KEY_TABLE + 8)) "00 e0 06 00"    # Caps: LCtrl + C
expect_bytes "$sim" $((SIM_KEY_TABLE + 332)) "04 01 01 00"  # F12 plays slot 1
expect_bytes "$sim" $((SIM_MACRO_SLOTS + 192)) "00 01 01 05 ff 05 01 2c 00"

case_ "what was applied reads back, and a second apply sends nothing"
other=$(new_home)
expect 0 --home "$other" --sim "$sim" read
# The key table and the 32 macro slots: image bytes 792..7447.
[[ $(bytes "$other/keymap.bin" 792 6656) == "$(bytes "$home/keymap.bin" 792 6656)" ]] ||
  fail "the key table and macro slots read back differ from what was applied"
trace=$WORK/apply-again.trace
expect 0 --home "$home" --sim "$sim" --trace "$trace" apply
expect_shape "$trace" "$READ_ALL"

case_ "reset: restore, read back, key assignments reset"
trace=$WORK/reset.trace
expect 0 --home "$home" --sim "$sim" --trace "$trace" reset
expect_shape "$trace" "set:13 sleep:300 set:09 sleep:20 sleep:300 set:09 sleep:20 sleep:300 $READ_ALL"
trace_lines "$trace" set | head -1 | grep -qx 'set 00 13 ff 00 00 00 00 00 ed' || fail "no factory reset request"
expect_bytes "$home/keymap.bin" 7456 "$(repeat 21 ff)"
expect_bytes "$sim" $SIM_LIGHTING "01 05 32 00 01"

case_ "a file that is not a simulated keyboard is refused and left alone"
home=$(new_home)
echo "not a keyboard" >"$WORK/other.txt"
expect 2 --home "$home" --sim "$WORK/other.txt" read
expect_contains "$ERR" 'not a simulated keyboard file'
[[ $(cat "$WORK/other.txt") == "not a keyboard" ]] || fail "the file was changed"
[[ -z $(ls -A "$home") ]] || fail "the program folder was written"

case_ "a trace file that cannot be opened is refused"
expect 2 --home "$home" --sim "$WORK/x.sim" --trace "$WORK/no/such/folder/trace" read
expect_contains "$ERR" 'cannot open the trace file'

case_ "device commands take no arguments"
expect 2 --home "$home" --sim "$WORK/x.sim" apply now
expect_contains "$ERR" '^usage: velmora-cli apply'

case_ "read: garbled requests give a whole read or a failure, never firmware 0.0"
for garbled in 2 3 5; do
  home=$(new_home)
  printf 'VER: 1.9.0 ' >"$home/VER.bin"
  VELMORA_SIM_FAULTS=garble=$garbled run --home "$home" --sim "$WORK/garbled.sim" read
  expect_lacks "$OUT" 'firmware 0\.0'
  expect_lacks "$OUT" '固件更新'
  if [[ $STATUS == 0 ]]; then
    expect_contains "$OUT" '^firmware 1\.9$'
    expect_bytes "$home/keymap.bin" 7449 "01 01 05 32"  # the keyboard's settings
  else
    [[ ! -e $home/keymap.bin ]] || fail "garble=$garbled: a failed read stored keymap.bin"
  fi
done

case_ "reset: a lost acknowledgement whose read-back shows the reset says it was reset"
home=$(read_home)
expect 0 --home "$home" --sim "$WORK/lost.sim" read
expect 0 --home "$home" assign Esc key B
expect 0 --home "$home" --sim "$WORK/lost.sim" apply
VELMORA_SIM_FAULTS=lose-ack=1 expect 0 --home "$home" --sim "$WORK/lost.sim" reset
expect_contains "$OUT" 'acknowledgement of the reset was lost.*it was reset'
expect_bytes "$home/keymap.bin" $((RECORDS + 1)) "00 00"

case_ "reset that could not write keymap.bin says the keyboard was reset and what to run"
home=$(read_home)
expect 0 --home "$home" --sim "$WORK/unwritten.sim" read
expect 0 --home "$home" assign Esc key B
OUT=$( (trap '' XFSZ; ulimit -f 180; exec "$CLI" --home "$home" --sim "$WORK/unwritten.sim" reset) 2>"$WORK/stderr")
STATUS=$?
ERR=$(<"$WORK/stderr")
[[ $STATUS == 1 ]] || fail "reset with keymap.bin unwritable: status $STATUS"
expect_contains "$ERR" 'keyboard was reset to its factory settings, but keymap\.bin could not be written'
expect_contains "$ERR" 'File too large'
expect_contains "$ERR" 'run `velmora-cli read`'

finish
