#!/usr/bin/env bash
# The Windows release as a user meets it, under wine. The portable zip is the program folder and
# keeps its data beside the programs. The installer, run silently for the current user, puts down
# the same files, the installed velmora-cli.exe runs and keeps the user's data in
# %APPDATA%\velmora (the install folder is writable under wine too: the layout decides, not the
# folder's rights), the window program has a Start-menu entry and the copy an Add/Remove Programs
# entry; the silent uninstaller takes away every file it put down and the entries, and leaves the
# user's data and anything else the user left in the install folder. Run for every user, the
# installer puts the same files under Program Files and registers them for the machine; the data
# still goes to the user's %APPDATA%\velmora and stays after the uninstall.
# When the release has the window program, the installed velmora.exe is started on a virtual
# display (Xvfb) and leaves the keyboard's configuration in %APPDATA%\velmora. While the build has
# no window program, a second installer with a stand-in for it (velmora-cli.exe under the window
# program's name) checks the Start-menu entry.
#
# Usage: test_installer.sh PACKAGE_DIR   (velmora-<version>-setup.exe and
#        velmora-<version>-windows-x64.zip, from scripts/package-windows)
# Runs in $WINEPREFIX when one is set (scripts/test-windows's prefix for the run), else, or when it
# starts the window program or finds Velmora's data or entries in that prefix, in a prefix of its
# own; VELMORA_WINE names wine's runner.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
packages=$(realpath "${1:?usage: test_installer.sh PACKAGE_DIR}")
wine=${VELMORA_WINE:-/usr/lib/wine/wine64}
[[ -x $wine ]] || wine=$(command -v wine64 || command -v wine)
wineserver=$(dirname "$wine")/wineserver
[[ -x $wineserver ]] || wineserver=$(command -v wineserver)

# Some of the skin's file names are Chinese.
export LC_ALL=C.UTF-8
WORK=$(mktemp -d /tmp/velmora-installer-test.XXXXXX)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
own_prefix=0
[[ -n ${WINEPREFIX:-} ]] || own_prefix=1
WINDOW_PID=
XVFB_PID=
cleanup() {
  [[ -n $WINDOW_PID ]] && kill -9 "$WINDOW_PID" 2>/dev/null
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null
  [[ ${WINEPREFIX:-} == "$WORK/prefix" ]] && "$wineserver" -k >/dev/null 2>&1
  rm -rf "$WORK"
}
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

setups=("$packages"/velmora-*-setup.exe)
zips=("$packages"/velmora-*-windows-x64.zip)
[[ -f ${setups[0]} && -f ${zips[0]} ]] || { echo "no installer and zip in $packages: run scripts/package-windows" >&2; exit 1; }
SETUP=${setups[0]}
ZIP=${zips[0]}
version=${SETUP##*/velmora-}
version=${version%-setup.exe}

run() { "$wine" "$@" 2>&1 | tr -d '\r'; }
unix_path() { "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
# One value of a registry key, as `reg query` prints it: "    NAME    REG_SZ    VALUE".
reg_value() {
  "$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^    $2    REG_[A-Z_]*    //p"
}
reg_has_key() { "$wine" reg query "$1" >/dev/null 2>&1; }
# The uninstaller runs a copy of itself from the temporary folder and returns at once; the copy
# of this prefix is waited for (at most a minute).
wait_for_uninstaller() {
  local pid i
  for ((i = 0; i < 600; i++)); do
    local running=0
    for pid in $(pgrep -f '~nsu[^\\]*\.tmp\\Un' || true); do
      tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && running=1
    done
    ((running)) || return 0
    sleep 0.1
  done
  fail "the uninstaller was still running after a minute"
}
# The files under a folder, relative to it, one a line, sorted.
files_under() { (cd "$1" && find . -type f -printf '%P\n' | LC_ALL=C sort); }

# Add/Remove Programs' entry: the current user's copy (HKCU) or every user's (HKLM).
uninstall_key() { echo "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velmora"; }
# The prefix's folders; whether an earlier test or install left anything this test looks for.
prefix_folders() {
  APPDATA_WIN=$("$wine" cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
  APPDATA=$(unix_path "$APPDATA_WIN")
  DATA=$APPDATA/velmora
  START_MENU="$APPDATA/Microsoft/Windows/Start Menu/Programs"
  [[ -d $APPDATA ]] || { echo "no %APPDATA% folder in the wine prefix ($APPDATA_WIN)" >&2; exit 1; }
  [[ ! -e $DATA && ! -e $START_MENU/Velmora.lnk ]] && ! reg_has_key "$(uninstall_key HKCU)" &&
    ! reg_has_key "$(uninstall_key HKLM)"
}
make_own_prefix() {
  export WINEPREFIX=$WORK/prefix
  own_prefix=1
  "$wine" wineboot --init >/dev/null 2>&1
}
# Windows appear without waiting for a window manager (the virtual display has none).
unmanaged_windows() { "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1; }
# The window program, when the release has it, is started on a virtual display. Every wine program
# of the test sees that display, in a prefix of the test's own: wine's desktop, brought up by the
# first program of a prefix (a silent installer too), serves every later one with its display, and
# in a shared prefix it may have none or another test's.
if cmake -E tar tf "$ZIP" 2>/dev/null | grep -q '/velmora\.exe$' && command -v Xvfb >/dev/null; then
  mkfifo "$WORK/displayfd"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$WORK/displayfd" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  read -r -t 20 display <"$WORK/displayfd" || { echo "Xvfb did not start: $(cat "$WORK/xvfb.log")" >&2; exit 1; }
  export DISPLAY=:$display
  own_prefix=1
fi
((own_prefix)) && make_own_prefix
unmanaged_windows
if ! prefix_folders; then
  ((own_prefix)) && { echo "the new wine prefix holds Velmora's data or entries already" >&2; exit 1; }
  echo "(the wine prefix holds Velmora's data or entries already: this test makes a prefix of its own)"
  make_own_prefix
  unmanaged_windows
  prefix_folders || { echo "the new wine prefix holds Velmora's data or entries already" >&2; exit 1; }
fi

case_ "the zip holds one program folder: the programs, the skin, VER.bin, Configure/"
name=velmora-$version-windows-x64
cmake -E tar tf "$ZIP" >"$WORK/zip-list" 2>&1 || fail "cannot list $ZIP: $(cat "$WORK/zip-list")"
outside=$(grep -v "^$name/" "$WORK/zip-list")
[[ -z $outside ]] || fail "entries outside $name/: $outside"
mkdir -p "$WORK/portable"
(cd "$WORK/portable" && cmake -E tar xf "$ZIP") || fail "cannot unpack $ZIP"
PORTABLE=$WORK/portable/$name
files_under "$PORTABLE" >"$WORK/zip-files"
for file in velmora-cli.exe png/main.png png/en/main.png png/en/Custom/浏览.png VER.bin Configure/Profile_1.bin; do
  grep -qxF "$file" "$WORK/zip-files" || fail "no $file"
done
# Only what a user runs: no test programs, no libraries (the programs are linked statically).
extra=$(grep -i -E 'test|\.dll$|\.a$' "$WORK/zip-files")
[[ -z $extra ]] || fail "files a release does not ship: $extra"
for exe in "$PORTABLE"/*.exe; do
  x86_64-w64-mingw32-objdump -h "$exe" 2>/dev/null | grep -q '\.debug_info' && fail "${exe##*/} is not stripped"
done

case_ "the unpacked zip keeps its data beside the programs"
out=$(cd "$WORK" && run "$PORTABLE/velmora-cli.exe" --sim portable.sim read)
[[ $out == *"firmware 1.9"* ]] || fail "read from the unpacked zip: $out"
[[ $(stat -c %s "$PORTABLE/keymap.bin" 2>/dev/null) == 204340 ]] || fail "no keymap.bin beside the unpacked velmora-cli.exe"
[[ ! -e $DATA ]] || fail "the portable copy wrote into %APPDATA%\\velmora"

# Installs SETUP silently, for the current user (MODE CurrentUser) or every user (AllUsers); sets
# KEY (its Add/Remove Programs entry), INSTDIR (Unix path) and INSTDIR_WIN.
install_silently() {
  local setup=$1 status
  MODE=$2
  KEY=$(uninstall_key HKCU)
  [[ $MODE == AllUsers ]] && KEY=$(uninstall_key HKLM)
  run "$setup" /S "/$MODE" >"$WORK/setup.out"
  status=$?
  [[ $status == 0 ]] || fail "the installer ended with status $status: $(cat "$WORK/setup.out")"
  INSTDIR_WIN=$(reg_value "$KEY" InstallLocation)
  INSTDIR=
  [[ -n $INSTDIR_WIN ]] && INSTDIR=$(unix_path "$INSTDIR_WIN")
  [[ -n $INSTDIR && -d $INSTDIR ]] || { fail "no install folder recorded in $KEY"; return 1; }
}
# Runs the uninstaller as Add/Remove Programs' silent entry names it, and waits for it.
uninstall_silently() {
  local quiet expected
  quiet=$(reg_value "$KEY" QuietUninstallString)
  expected="\"$INSTDIR_WIN\\uninstall.exe\" /$MODE /S"
  [[ $quiet == "$expected" ]] || fail "QuietUninstallString is '$quiet', not '$expected'"
  run "$INSTDIR/uninstall.exe" "/$MODE" /S >"$WORK/uninstall.out" ||
    fail "the uninstaller failed: $(cat "$WORK/uninstall.out")"
  wait_for_uninstaller
}

case_ "the installer installs silently for the current user"
install_silently "$SETUP" CurrentUser || finish
local_appdata=$(unix_path "$("$wine" cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')")
[[ $INSTDIR == "$local_appdata"/* ]] || fail "the current user's copy is in $INSTDIR_WIN, not under %LOCALAPPDATA%"
reg_has_key "$(uninstall_key HKLM)" &&
  fail "the current user's copy registered itself for every user (HKLM)"
files_under "$INSTDIR" >"$WORK/installed"

case_ "the installer puts down the zip's files, in bin\\ and share\\velmora\\, and its uninstaller"
# The same program folder as the zip: programs in bin\, the rest in share\velmora\.
sed -E -e 's#^bin/##' -e 's#^share/velmora/##' "$WORK/installed" | grep -vxF uninstall.exe | LC_ALL=C sort >"$WORK/installed-flat"
diff -u "$WORK/zip-files" "$WORK/installed-flat" >"$WORK/diff" || fail "the installer and the zip differ: $(cat "$WORK/diff")"
layout=$(grep -v -E '^(bin/[^/]+\.exe|share/velmora/.+|uninstall\.exe)$' "$WORK/installed")
[[ -z $layout ]] || fail "files outside bin\\*.exe and share\\velmora\\: $layout"
for file in "$WORK"/portable/"$name"/*.exe; do
  cmp -s "$file" "$INSTDIR/bin/${file##*/}" || fail "bin\\${file##*/} is not the zip's ${file##*/}"
done

case_ "Add/Remove Programs lists the copy"
[[ $(reg_value "$KEY" DisplayName) == Velmora ]] || fail "DisplayName is '$(reg_value "$KEY" DisplayName)'"
[[ $(reg_value "$KEY" DisplayVersion) == "$version" ]] ||
  fail "DisplayVersion is '$(reg_value "$KEY" DisplayVersion)', the package is $version"
uninstall_string=$(reg_value "$KEY" UninstallString)
[[ $uninstall_string == "\"$INSTDIR_WIN\\uninstall.exe\" /CurrentUser" ]] || fail "UninstallString is '$uninstall_string'"
[[ -f $INSTDIR/uninstall.exe ]] || fail "no uninstall.exe in the install folder"

case_ "the installed velmora-cli.exe runs"
out=$(run "$INSTDIR/bin/velmora-cli.exe" --version)
[[ $out == "velmora-cli $version" ]] || fail "--version printed '$out', the package is $version"

case_ "the installed window program starts and keeps the user's data in %APPDATA%\\velmora"
if [[ ! -f $INSTDIR/bin/velmora.exe ]]; then
  echo "(the build has no velmora.exe: not started)"
elif [[ -z $XVFB_PID ]]; then
  echo "(no Xvfb: the installed velmora.exe is not started)"
else
  # It reads the simulated keyboard at start-up and saves what it read into its data folder.
  (cd "$WORK" && exec "$wine" "$INSTDIR/bin/velmora.exe" --sim window.sim >"$WORK/window.out" 2>&1) &
  WINDOW_PID=$!
  for ((i = 0; i < 300; i++)); do
    [[ -f $DATA/keymap.bin && -f $DATA/MacroDefine.bin ]] && break
    kill -0 "$WINDOW_PID" 2>/dev/null || break
    sleep 0.1
  done
  [[ $(stat -c %s "$DATA/keymap.bin" 2>/dev/null) == 204340 ]] ||
    fail "velmora.exe left no keymap.bin in $DATA within 30 s: $(cat "$WORK/window.out")"
  kill -0 "$WINDOW_PID" 2>/dev/null || fail "velmora.exe ended: $(cat "$WORK/window.out")"
  grep -qi 'skin' "$WORK/window.out" && fail "a skin complaint: $(cat "$WORK/window.out")"
  kill -9 "$WINDOW_PID" 2>/dev/null
  wait "$WINDOW_PID" 2>/dev/null
  WINDOW_PID=
  written=$(files_under "$INSTDIR" | LC_ALL=C comm -13 "$WORK/installed" -)
  [[ -z $written ]] || fail "velmora.exe wrote into its install folder: $written"
  # The command-line program's own case below starts from no data folder again.
  rm -rf "$DATA"
fi

case_ "the installed velmora-cli.exe keeps the user's data in %APPDATA%\\velmora"
out=$(cd "$WORK" && run "$INSTDIR/bin/velmora-cli.exe" --sim keyboard.sim read)
[[ $out == *"firmware 1.9"* ]] || fail "read: $out"
[[ $(stat -c %s "$DATA/keymap.bin" 2>/dev/null) == 204340 ]] || fail "no keymap.bin of 204340 bytes in $DATA"
cmp -s "$INSTDIR/share/velmora/Configure/Profile_1.bin" "$DATA/Configure/Profile_1.bin" ||
  fail "the shipped profile was not copied into $DATA\\Configure"
written=$(files_under "$INSTDIR" | LC_ALL=C comm -13 "$WORK/installed" -)
[[ -z $written ]] || fail "the program wrote into its install folder: $written"

case_ "the Start-menu entry starts the window program"
if [[ -f $INSTDIR/bin/velmora.exe ]]; then
  [[ -f $START_MENU/Velmora.lnk ]] || fail "no Velmora.lnk in the Start menu's programs"
  grep -qaF 'velmora.exe' "$START_MENU/Velmora.lnk" 2>/dev/null || fail "Velmora.lnk does not name velmora.exe"
else
  echo "(the build has no velmora.exe: no Start-menu entry expected; the stand-in below checks it)"
  [[ ! -e $START_MENU/Velmora.lnk ]] || fail "a Start-menu entry without a window program"
fi

case_ "the uninstaller removes what it installed and keeps the user's data"
cp "$DATA/keymap.bin" "$WORK/keymap.before"
# A profile the user exported into the install folder is the user's, not the installer's.
printf 'mine' >"$INSTDIR/share/velmora/Configure/exported.bin"
uninstall_silently
left=$(while IFS= read -r file; do [[ -e $INSTDIR/$file ]] && echo "$file"; done <"$WORK/installed")
[[ -z $left ]] || fail "installed files left: $left"
[[ $(cat "$INSTDIR/share/velmora/Configure/exported.bin" 2>/dev/null) == mine ]] ||
  fail "the user's file in the install folder was removed"
others=$(cd "$INSTDIR" 2>/dev/null && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' ')
[[ $others == "share share/velmora share/velmora/Configure share/velmora/Configure/exported.bin " ]] ||
  fail "the install folder holds '$others', more than the user's file and its folders"
[[ ! -e $START_MENU/Velmora.lnk ]] || fail "the Start-menu entry is left"
reg_has_key "$KEY" && fail "the Add/Remove Programs entry is left"
reg_has_key 'HKCU\Software\Velmora' && fail "the installer's registry key is left"
cmp -s "$WORK/keymap.before" "$DATA/keymap.bin" || fail "the user's keymap.bin in $DATA did not stay"
[[ -f $DATA/Configure/Profile_1.bin ]] || fail "the user's profiles in $DATA did not stay"
rm -rf "$INSTDIR"

case_ "for every user it installs under Program Files, and each user's data stays in %APPDATA%\\velmora"
# wine's user is an administrator, and no UAC asks first (that needs a real Windows).
rm -rf "$DATA"
install_silently "$SETUP" AllUsers || finish
program_files=$(unix_path "$("$wine" cmd /c echo %ProgramFiles% 2>/dev/null | tr -d '\r')")
[[ $INSTDIR == "$program_files"/* ]] || fail "every user's copy is in $INSTDIR_WIN, not under %ProgramFiles%"
reg_has_key "$(uninstall_key HKCU)" && fail "every user's copy registered itself for the current user (HKCU)"
files_under "$INSTDIR" >"$WORK/installed-for-all"
diff -u "$WORK/installed" "$WORK/installed-for-all" >"$WORK/diff" ||
  fail "every user's copy holds other files than the current user's: $(cat "$WORK/diff")"
out=$(cd "$WORK" && run "$INSTDIR/bin/velmora-cli.exe" --sim machine.sim read)
[[ $out == *"firmware 1.9"* ]] || fail "read: $out"
[[ $(stat -c %s "$DATA/keymap.bin" 2>/dev/null) == 204340 ]] || fail "no keymap.bin of 204340 bytes in $DATA"
[[ -f $DATA/Configure/Profile_1.bin ]] || fail "the shipped profile was not copied into $DATA\\Configure"
written=$(files_under "$INSTDIR" | LC_ALL=C comm -13 "$WORK/installed-for-all" -)
[[ -z $written ]] || fail "the program wrote into its install folder: $written"
cp "$DATA/keymap.bin" "$WORK/keymap.before"
uninstall_silently
[[ ! -e $INSTDIR ]] || fail "files left in the install folder: $(files_under "$INSTDIR" | tr '\n' ' ')"
reg_has_key "$KEY" && fail "the Add/Remove Programs entry is left"
reg_has_key 'HKLM\Software\Velmora' && fail "the installer's registry key is left"
cmp -s "$WORK/keymap.before" "$DATA/keymap.bin" || fail "the user's keymap.bin in $DATA did not stay"

if [[ ! -f $PORTABLE/velmora.exe ]]; then
  case_ "with a window program, the Start-menu entry starts it and goes with the uninstaller"
  # The release's files in the install layout, and velmora-cli.exe as the window program.
  stage=$WORK/stage
  mkdir -p "$stage/bin" "$stage/share"
  (cd "$stage/share" && cmake -E tar xf "$ZIP" && mv "$name" velmora)
  mv "$stage/share/velmora/"*.exe "$stage/bin/"
  cp "$stage/bin/velmora-cli.exe" "$stage/bin/velmora.exe"
  if "$root/scripts/package-windows" --pack "$stage" "$WORK/with-window" >"$WORK/pack.out" 2>&1; then
    install_silently "$WORK/with-window/velmora-$version-setup.exe" CurrentUser
    [[ -f $START_MENU/Velmora.lnk ]] || fail "no Velmora.lnk in the Start menu's programs"
    grep -qaF 'velmora.exe' "$START_MENU/Velmora.lnk" 2>/dev/null || fail "Velmora.lnk does not name velmora.exe"
    [[ $(reg_value "$KEY" DisplayIcon) == "$INSTDIR_WIN\\bin\\velmora.exe,0" ]] ||
      fail "DisplayIcon is '$(reg_value "$KEY" DisplayIcon)'"
    uninstall_silently
    [[ ! -e $START_MENU/Velmora.lnk ]] || fail "the Start-menu entry is left"
    [[ ! -e $INSTDIR ]] || fail "the install folder is left: $(find "$INSTDIR" | tr '\n' ' ')"
  else
    fail "package-windows --pack failed: $(cat "$WORK/pack.out")"
  fi
fi

finish
