#!/usr/bin/env bash
# The window and velmora-cli on one data folder and one simulated keyboard: with the window open,
# velmora-cli assigns keys, changes settings and adds macros; the window takes them, its "保存"
# sends them to the keyboard and its close leaves them in keymap.bin. Nothing the command line
# saved is lost, and the macros stay in step with keymap.bin's slots.
source "$(dirname "$0")/lib.sh"
start_display
home=$(new_home)
sim="$WORK/keyboard.sim"
new_keyboard "$sim"

start_velmora "$home" "$sim"
wait_until 10 test -f "$home/keymap.bin" || fail "the start-up read wrote no keymap.bin"
sleep 0.5

case_ "velmora-cli changes the folder while the window is open"
cli() { "$CLI" --home "$home" "$@" >>"$WORK/cli.out" 2>&1 || fail "velmora-cli $* exited $?: $(tail -n 3 "$WORK/cli.out")"; }
cli set brightness=10 speed=3 direction=top
cli assign T key B
cli assign F5 key A --disable
for i in 1 2 3; do cli macro add "burst$i" dn:A delay:20 up:A; done
cli assign Y macro 2
keymap_cli=$(sha256sum <"$home/keymap.bin")
macros_cli=$(sha256sum <"$home/MacroDefine.bin")
sleep 1  # the window notices the change and takes it

case_ "保存 sends what velmora-cli saved, without a question, and writes nothing else"
sim_before=$(sha256sum <"$sim")
click_at "$WID" 950 620   # 保存
wait_until 10 bash -c "[[ \$(sha256sum <'$sim') != '$sim_before' ]]" || fail "the keyboard did not get the changes"
sleep 0.5
[[ -z $(top_window "$(text main.save.caption)") ]] || fail "a message box came after the save"
[[ $(sha256sum <"$home/keymap.bin") == "$keymap_cli" ]] || fail "the window's save changed keymap.bin"
[[ $(sha256sum <"$home/MacroDefine.bin") == "$macros_cli" ]] || fail "the window's save changed MacroDefine.bin"

case_ "the close leaves velmora-cli's keymap.bin as it was"
click_at "$WID" 985 12
wait_until 10 bash -c "! kill -0 $VELMORA_PID 2>/dev/null" || fail "the program did not end"
wait "$VELMORA_PID" 2>/dev/null
VELMORA_PID=""
[[ $(sha256sum <"$home/keymap.bin") == "$keymap_cli" ]] || fail "keymap.bin changed at the close"
[[ $(sha256sum <"$home/MacroDefine.bin") == "$macros_cli" ]] || fail "MacroDefine.bin changed at the close"

case_ "the keyboard holds keymap.bin's configuration: keys, enable bits, macro slots, lighting"
# Offsets in keymap.bin's image: key table 792 (512 bytes), macro slots 1304 (32 x 192), lighting
# 7450 (effect, speed, brightness), enable mask 7456 (21 bytes).
[[ $(bytes "$sim" $SIM_KEY_TABLE 512) == "$(bytes "$home/keymap.bin" 792 512)" ]] || fail "the key table differs"
[[ $(bytes "$sim" $SIM_ENABLE_MASK 21) == "$(bytes "$home/keymap.bin" 7456 21)" ]] || fail "the enable mask differs"
[[ $(bytes "$sim" $SIM_MACRO_SLOTS 6144) == "$(bytes "$home/keymap.bin" 1304 6144)" ]] || fail "the macro slots differ"
expect_bytes "$sim" 14 "0a 00 03"   # brightness 10, direction top
"$CLI" --home "$home" macro list >"$WORK/macros.out" 2>&1
[[ $(grep -c burst "$WORK/macros.out") == 3 ]] || fail "the library does not hold the three macros: $(cat "$WORK/macros.out")"
finish
