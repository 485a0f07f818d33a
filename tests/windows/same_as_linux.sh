#!/usr/bin/env bash
# The Windows build of velmora-cli does exactly what the Linux build does: the same commands
# against fresh simulated keyboards leave byte-identical data files, keyboard memory and traces.
# Usage: same_as_linux.sh LINUX_CLI WINDOWS_CLI_EXE   (wine set up by the caller: WINEPREFIX)
set -euo pipefail
linux_cli=$(realpath "$1")
windows_cli=$(realpath "$2")
wine=${VELMORA_WINE:-/usr/lib/wine/wine64}
work=$(mktemp -d /tmp/velmora-same-as-linux.XXXXXX)
trap 'rm -rf "$work"' EXIT

# Every command as both run it, in its own folder, with relative paths only: the folders' names
# never enter what is compared.
commands=(
  "read"
  "assign Esc key B"
  "assign F1 combo LCtrl LShift C"
  "macro add first dn:A delay:120 up:A"
  "assign F2 macro 0"
  "assign F3 file music/song.mp3"
  "assign F4 none"
  "assign 60 default"
  "set effect=3 speed=4 brightness=20 direction=left winlock=on"
  "apply"
)

run_all() {  # name, then the program and its runner
  local dir=$work/$1
  shift
  mkdir -p "$dir/home"
  (
    cd "$dir"
    for command in "${commands[@]}"; do
      # shellcheck disable=SC2086  # the commands are split into words on purpose
      if ! "$@" --home home --sim keyboard.sim --trace trace.txt $command >>output.txt 2>&1; then
        echo "same_as_linux: '$command' failed in the $(basename "$dir") build:" >&2
        cat output.txt >&2
        exit 1
      fi
    done
  )
}

run_all linux "$linux_cli"
run_all windows "$wine" "$windows_cli"

failed=0
for file in home/keymap.bin home/MacroDefine.bin keyboard.sim trace.txt; do
  if ! cmp -s "$work/linux/$file" "$work/windows/$file"; then
    echo "same_as_linux: $file differs between the Linux and the Windows build" >&2
    cmp "$work/linux/$file" "$work/windows/$file" >&2 || true
    if [[ $file == trace.txt ]]; then diff "$work/linux/$file" "$work/windows/$file" | head -20 >&2 || true; fi
    failed=1
  fi
done
lines=$(wc -l <"$work/linux/trace.txt")
if [[ $failed -ne 0 || $lines -eq 0 ]]; then
  echo "same_as_linux: FAILED (trace of $lines lines)" >&2
  exit 1
fi
echo "same_as_linux: keymap.bin, MacroDefine.bin, the keyboard's memory and the trace ($lines lines) are byte-identical after ${#commands[@]} commands"
