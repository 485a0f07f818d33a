#!/usr/bin/env bash
# The program's files in a hostile folder: data files that are no plain files, imports that are
# not, names that are not UTF-8 or hold control characters, a folder another command is busy
# with, leftovers of killed saves, and the simulated keyboard's faults asked for from the shell.
source "$(dirname "$0")/lib.sh"

# A folder with a read keyboard, one macro and one profile.
seeded_home() {
  local home
  home=$(new_home)
  mkdir "$home/Configure"
  "$CLI" --home "$home" --sim "$home.sim" read >/dev/null
  "$CLI" --home "$home" macro add first dn:A up:A >/dev/null
  "$CLI" --home "$home" profile new >/dev/null
  echo "$home"
}

case_ "a data file that is a FIFO or a folder is reported, left alone, and fails the commands that need it"
for kind in fifo folder; do
  for file in keymap.bin MacroDefine.bin; do
    home=$(seeded_home)
    rm "$home/$file"
    if [[ $kind == fifo ]]; then mkfifo "$home/$file"; else mkdir "$home/$file"; fi
    before=$(snapshot "$home")
    for command in "show" "macro list" "assign Esc key B" "set effect=2" "macro add dn:B up:B" "profile save Profile_1"; do
      # A FIFO must not make the command wait for a writer.
      OUT=$(timeout 20 "$CLI" --home "$home" $command 2>"$WORK/stderr")
      STATUS=$?
      ERR=$(<"$WORK/stderr")
      [[ $STATUS == 1 ]] || fail "$file as $kind, $command: status $STATUS, expected 1; stderr: $ERR"
      expect_contains "$ERR" "cannot read $home/$file: is a (FIFO|directory).*move it away"
    done
    expect 0 --home "$home" profile list
    [[ $(snapshot "$home") == "$before" ]] || fail "$file as $kind: a file changed"
    if [[ $kind == fifo ]]; then [[ -p $home/$file ]] || fail "$file is no longer a FIFO"; fi
    if [[ $kind == folder ]]; then [[ -d $home/$file ]] || fail "$file is no longer a folder"; fi
  done
done

case_ "an import that is not a readable regular file is refused"
home=$(seeded_home)
mkdir "$WORK/not-a-file.bin"
mkfifo "$WORK/pipe.bin"
before=$(snapshot "$home")
for source in "$WORK/not-a-file.bin" "$WORK/pipe.bin" "$WORK/missing.bin"; do
  OUT=$(timeout 20 "$CLI" --home "$home" profile load Profile_1 --import "$source" 2>"$WORK/stderr")
  STATUS=$?
  [[ $STATUS == 1 ]] || fail "import of $source: status $STATUS, expected 1"
done
[[ $(snapshot "$home") == "$before" ]] || fail "a refused import changed the folder"

case_ "a data file reached through a link is written through and stays a link"
home=$(seeded_home)
mkdir "$WORK/elsewhere"
mv "$home/keymap.bin" "$WORK/elsewhere/keymap.bin"
ln -s "$WORK/elsewhere/keymap.bin" "$home/keymap.bin"
expect 0 --home "$home" set effect=4
[[ -L $home/keymap.bin ]] || fail "keymap.bin is no longer a link"
expect_bytes "$WORK/elsewhere/keymap.bin" 7450 "04"
[[ $(ls "$WORK/elsewhere") == keymap.bin ]] || fail "something was left beside the linked file"

case_ "names and paths that are not UTF-8 are refused before anything is touched"
home=$(seeded_home)
before=$(snapshot "$home")
expect 2 --home "$home" macro add $'\xff\xfe' dn:A up:A
expect_contains "$ERR" 'argument 5 is not valid UTF-8'
expect 2 --home "$home" profile rename Profile_1 $'caf\xe9'
expect 2 --home "$home" assign Esc file $'/tmp/\xc0\xaf'
expect 2 --home $'\xff'"$home" show
[[ $(snapshot "$home") == "$before" ]] || fail "a refused name changed the folder"

case_ "control characters: refused in new names, shown escaped in listings"
home=$(seeded_home)
before=$(snapshot "$home")
expect 2 --home "$home" macro add $'two\nlines' dn:A up:A
expect_contains "$ERR" 'control characters'
expect 2 --home "$home" macro rename first $'tab\there'
expect 1 --home "$home" profile rename Profile_1 $'bell\a'
[[ $(snapshot "$home") == "$before" ]] || fail "a refused name changed the folder"
cp "$home/Configure/Profile_1.bin" "$home/Configure/"$'made\nelsewhere.bin'
expect 0 --home "$home" profile list
expect_contains "$OUT" '^made\\x0Aelsewhere$'

case_ "a profile name fits the file system with its extension and a save's temporary suffix"
home=$(seeded_home)
long=$(printf 'n%.0s' {1..240})
expect 1 --home "$home" profile rename Profile_1 "${long}x"
expect 0 --home "$home" profile rename Profile_1 "$long"
expect 0 --home "$home" profile save "$long"
[[ -f $home/Configure/$long.bin ]] || fail "the 240-byte name was not kept"

case_ "a folder another command is busy with: a clear refusal after a short wait"
home=$(seeded_home)
expect 0 --home "$home" set effect=3
# An apply whose writes are never acknowledged holds the folder for a while.
VELMORA_SIM_FAULTS=no-ack "$CLI" --home "$home" --sim "$home.sim" apply >/dev/null 2>&1 &
holder=$!
seen=""
for _ in $(seq 100); do
  OUT=$(VELMORA_LOCK_WAIT_MS=20 "$CLI" --home "$home" set effect=3 2>"$WORK/stderr")
  STATUS=$?
  ERR=$(<"$WORK/stderr")
  if [[ $STATUS == 1 ]]; then seen=$ERR; break; fi
  kill -0 $holder 2>/dev/null || break
done
wait $holder
[[ $? == 4 ]] || fail "the unacknowledged apply did not end with status 4"
expect_contains "$seen" "the configuration is in use by velmora-cli \(pid $holder\); try again when it has finished"

case_ "what a killed save leaves behind is removed at the next start"
home=$(seeded_home)
echo partial >"$home/keymap.bin.tmp-Ab12Cd"
echo partial >"$home/Configure/Profile_1.bin.tmp-000000"
echo mine >"$home/notes.tmp-abcdef"
expect 0 --home "$home" show
[[ -e $home/keymap.bin.tmp-Ab12Cd || -e $home/Configure/Profile_1.bin.tmp-000000 ]] && fail "a leftover was kept"
[[ -e $home/notes.tmp-abcdef ]] || fail "a file of the user's was removed"

case_ "the simulated keyboard's faults from the environment"
home=$(seeded_home)
expect 0 --home "$home" set effect=5
VELMORA_SIM_FAULTS=bogus expect 2 --home "$home" --sim "$home.sim" apply
expect_contains "$ERR" "VELMORA_SIM_FAULTS: 'bogus' is not a fault"
before=$(snapshot "$home")
VELMORA_SIM_FAULTS=no-ack expect 4 --home "$home" --sim "$home.sim" apply
# Every request garbled: the keyboard answers nothing, and the apply fails.
VELMORA_SIM_FAULTS=garble=1000 run --home "$home" --sim "$home.sim" apply
[[ $STATUS == 1 || $STATUS == 4 ]] || fail "apply with garbled requests: status $STATUS"
# The second acknowledgement lost (the first is the read's game-mode command, which nobody waits for).
VELMORA_SIM_FAULTS=lose-ack=2 expect 4 --home "$home" --sim "$home.sim" apply
[[ $(snapshot "$home") == "$before" ]] || fail "an apply that was not acknowledged changed keymap.bin"
VELMORA_SIM_FAULTS=ack-delay=100,event-before-ack=7 expect 0 --home "$home" --sim "$home.sim" apply

case_ "a huge VELMORA_LOCK_WAIT_MS is cut to a day instead of overflowing"
home=$(seeded_home)
expect 0 --home "$home" set effect=3
VELMORA_SIM_FAULTS=no-ack "$CLI" --home "$home" --sim "$home.sim" apply >/dev/null 2>&1 &
holder=$!
# Until the apply holds the folder.
for _ in $(seq 200); do
  VELMORA_LOCK_WAIT_MS=0 "$CLI" --home "$home" set effect=3 >/dev/null 2>&1 || break
  kill -0 $holder 2>/dev/null || break
done
VELMORA_LOCK_WAIT_MS=99999999999999999999 expect 0 --home "$home" set effect=4
kill -0 $holder 2>/dev/null && fail "the set did not wait for the apply"
wait $holder

finish
