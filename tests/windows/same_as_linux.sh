#!/usr/bin/env bash
# The Windows build of velmora-cli does exactly what the Linux build does: the same commands
# against fresh simulated keyboards leave byte-identical data files, keyboard memory and traces.
# Usage: same_as_linux.sh LINUX_CLI WINDOWS_CLI_EXE   (wine set up by the caller: WINEPREFIX;
# VELMORA_WINE names wine's runner)
set -euo pipefail
linux_cli=$(realpath "$1")
windows_cli=$(realpath "$2")
wine=${VELMORA_WINE:-/usr/lib/wine/wine64}
work=$(mktemp -d /tmp/velmora-same-as-linux.XXXXXX)
trap 'rm -rf "$work"' EXIT

# Every command as both run it, in its own folder, with relative paths only: the folders' names
# never enter what is compared. (A host action's path is stored as an absolute path of the system
# it was assigned on, so none is assigned here.)
commands=(
  "read"
  "assign Esc key B"
  "assign F1 combo LCtrl LShift C"
  "macro add first dn:A delay:120 up:A"
  "assign F2 macro 0"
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

# The trace holds the lines of two threads: the exchanges on the configuration interface, in the
# order they were made, and the reports the listener saw on the event interface, each written when
# the listener got to it. Where an acknowledgement's line falls among the others depends on thread
# scheduling (on Linux as well), so each thread's lines are compared in their own order.
for build in linux windows; do
  grep -v '^event ' "$work/$build/trace.txt" >"$work/$build/exchanges.txt" || true
  grep '^event ' "$work/$build/trace.txt" >"$work/$build/events.txt" || true
done

failed=0
for file in home/keymap.bin home/MacroDefine.bin keyboard.sim exchanges.txt events.txt; do
  if ! cmp -s "$work/linux/$file" "$work/windows/$file"; then
    echo "same_as_linux: $file differs between the Linux and the Windows build" >&2
    cmp "$work/linux/$file" "$work/windows/$file" >&2 || true
    if [[ $file == *.txt ]]; then diff "$work/linux/$file" "$work/windows/$file" | head -20 >&2 || true; fi
    failed=1
  fi
done
lines=$(wc -l <"$work/linux/trace.txt")
if [[ $failed -ne 0 || $lines -eq 0 ]]; then
  echo "same_as_linux: FAILED (trace of $lines lines)" >&2
  exit 1
fi
echo "same_as_linux: keymap.bin, MacroDefine.bin, the keyboard's memory and the trace ($lines lines) are byte-identical after ${#commands[@]} commands"
