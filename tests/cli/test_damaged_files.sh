#!/usr/bin/env bash
# Data files full of arbitrary bytes, or cut short, are read as far as they hold: every command
# still ends with a status of its own (never a crash), and the files stay readable afterwards.
source "$(dirname "$0")/lib.sh"

# noise SEED COUNT: COUNT bytes that look random but are the same on every run.
noise() {
  local seed=$1 count=$2 block i
  local -a values=()
  RANDOM=$seed
  for ((i = 0; i < 4096; i++)); do values+=($((RANDOM % 256))); done
  printf -v block '\\x%02x' "${values[@]}"
  for ((i = 0; i < count; i += 4096)); do printf "$block"; done | head -c "$count"
}

# survives ARGS...: velmora-cli ended by itself (status below 128) with 0, 1 or 2.
survives() {
  run "$@"
  ((STATUS <= 2)) || fail "velmora-cli $*: status $STATUS; stderr: $ERR"
}

for seed in 1 2 3; do
  for size in full short; do
    case_ "arbitrary bytes, seed $seed, $size files"
    home=$(new_home)
    if [[ $size == full ]]; then
      noise $seed 204340 >"$home/keymap.bin"
      noise $((seed + 10)) 169860 >"$home/MacroDefine.bin"
      noise $((seed + 20)) 12 >"$home/VER.bin"
    else
      noise $seed 9000 >"$home/keymap.bin"
      noise $((seed + 10)) 1000 >"$home/MacroDefine.bin"
      noise $((seed + 20)) 6 >"$home/VER.bin"
    fi
    mkdir "$home/Configure"
    noise $((seed + 30)) 3000 >"$home/Configure/Profile_1.bin"

    survives --home "$home" show
    survives --home "$home" show --json
    survives --home "$home" macro list
    survives --home "$home" macro show 0
    survives --home "$home" macro add dn:A up:A
    survives --home "$home" macro rename 0 renamed
    survives --home "$home" macro delete 0
    survives --home "$home" assign Esc key B
    survives --home "$home" assign Y macro 0
    survives --home "$home" set effect=2
    survives --home "$home" profile load Profile_1
    survives --home "$home" profile save Profile_1
    survives --home "$home" --sim "$WORK/noise-$seed.sim" read
    survives --home "$home" --sim "$WORK/noise-$seed.sim" apply
    survives --home "$home" show --json
    expect_size "$home/keymap.bin" 204340
  done
done

case_ "a damaged simulated keyboard file is refused"
home=$(new_home)
noise 9 6695 >"$WORK/noise.sim"
expect 2 --home "$home" --sim "$WORK/noise.sim" read
expect_contains "$ERR" 'not a simulated keyboard file'

case_ "a stray macro mark beside no whole keymap.bin invents no configuration"
# The keyboard, read once elsewhere, to show that it is never sent anything.
keyboard=$WORK/mark.sim
expect 0 --home "$(new_home)" --sim "$keyboard" read
keyboard_before=$(sha256sum <"$keyboard")
library=$(read_home)
expect 0 --home "$library" macro add dn:A up:A
for state in missing short zeros; do
  home=$(new_home)
  case $state in
  short) head -c 9000 /dev/zero | tr '\0' '\1' >"$home/keymap.bin" ;;
  zeros) head -c 204340 /dev/zero >"$home/keymap.bin" ;;
  esac
  # The state a macro change cut short leaves: the new MacroDefine.bin and the mark.
  cp "$library/MacroDefine.bin" "$home/"
  : >"$home/.macro-commit"
  before=$(snapshot "$home")
  expect 0 --home "$home" show
  expect_contains "$ERR" 'run `velmora-cli read`'
  expect 1 --home "$home" --sim "$keyboard" apply
  [[ $(snapshot "$home") == "$before" ]] || fail "$state keymap.bin: a command wrote the folder"
  [[ -e $home/.macro-commit ]] || fail "$state keymap.bin: the mark was dropped"
  [[ $(sha256sum <"$keyboard") == "$keyboard_before" ]] || fail "$state keymap.bin: the keyboard was changed"
  # A read stores the keyboard's configuration and finishes the change into it.
  expect 0 --home "$home" --sim "$keyboard" read
  expect_contains "$OUT" 'macro change that was cut short is finished'
  [[ ! -e $home/.macro-commit ]] || fail "$state keymap.bin: the mark outlived the read"
  expect_bytes "$home/keymap.bin" 7450 "01 05 32"  # the keyboard's lighting, not zeros
  expect_bytes "$home/keymap.bin" 1304 "00 01"      # slot 0 plays the library's macro once
done

finish
