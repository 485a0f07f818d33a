#!/usr/bin/env bash
# "保存" while another program holds the data folder (flock on it from the shell, as velmora-cli
# holds it): the window names the holder in a message box, sends nothing to the keyboard and
# writes no file; once the holder has gone, the same click saves. Then the close button ends the
# program at once.
source "$(dirname "$0")/lib.sh"
command -v flock >/dev/null || skip_all "flock is not installed (util-linux)"
start_display
home=$(new_home)
sim="$WORK/keyboard.sim"
new_keyboard "$sim"
export VELMORA_LOCK_WAIT_MS=300

start_velmora "$home" "$sim"
wait_until 10 test -f "$home/keymap.bin" || fail "the start-up read wrote no keymap.bin"

case_ "保存 while the folder is held: the holder is named, nothing is sent or written"
click_at "$WID" 30 188    # the game mode section
click_at "$WID" 148 225   # the Windows-key lock on
flock -o "$home" sleep 60 &  # -o: only flock itself holds the lock, not its sleep
holder=$!
wait_until 5 bash -c "! flock -n '$home' true" || fail "the shell did not get the folder's lock"
keymap_before=$(sha256sum <"$home/keymap.bin")
sim_before=$(sha256sum <"$sim")
click_at "$WID" 950 620   # 保存
if wait_window "$(text main.save.caption)"; then
  sleep 0.5
  screenshot "$WORK/folder_in_use.png"
  [[ -n ${E2E_SHOTS:-} ]] && cp "$WORK/folder_in_use.png" "$E2E_SHOTS/"
  keys Return
  wait_window_gone "$(text main.save.caption)" || fail "the message box did not close"
fi
grep -q "the configuration is in use by flock (pid $holder)" "$WORK/velmora.out" ||
  fail "the holder was not named: $(cat "$WORK/velmora.out")"
[[ $(sha256sum <"$home/keymap.bin") == "$keymap_before" ]] || fail "keymap.bin changed while the folder was held"
[[ $(sha256sum <"$sim") == "$sim_before" ]] || fail "the keyboard was written while the folder was held"

case_ "the holder gone, 保存 sends the change and writes keymap.bin"
sleeper=$(pgrep -P "$holder")
kill "$holder" $sleeper
wait "$holder" 2>/dev/null
click_at "$WID" 950 620
wait_until 5 bash -c "[[ \$(sha256sum <'$sim') != '$sim_before' ]]" || fail "the keyboard did not get the change"
(((0x$(bytes "$sim" $((SIM_ENABLE_MASK + 1)) 1) & 1) == 0)) || fail "the left Windows key is still enabled on the keyboard"
[[ $(sha256sum <"$home/keymap.bin") != "$keymap_before" ]] || fail "keymap.bin was not written"
[[ -z $(top_window "$(text main.save.caption)") ]] || fail "a message box came after a save that worked"

case_ "the close button ends the program at once"
started=$(date +%s%N)
click_at "$WID" 985 12
wait_until 10 bash -c "! kill -0 $VELMORA_PID 2>/dev/null" || fail "the program did not end"
echo "closed in $((($(date +%s%N) - started) / 1000000)) ms (with the 0.45 s of the click's own pauses)"
wait "$VELMORA_PID" 2>/dev/null
VELMORA_PID=""
finish
