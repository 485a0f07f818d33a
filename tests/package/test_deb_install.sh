#!/usr/bin/env bash
# Installs the Debian package on this machine with apt, as a user would, checks what it installed
# (the programs run from /usr/bin with the user's data in the XDG data folder, the desktop entry
# and AppStream file validate, the udev rule is in udev's folder, the maintainer scripts tell udev
# only when it runs), then removes it: every file the package listed goes, the user's data stays.
#
# It changes the system, so it runs only where that is wanted: as root, with
# VELMORA_PACKAGE_TEST=1 in the environment (CI sets it on its throw-away machine), and only when
# no velmora package is installed or half-removed already (the test would replace and remove it).
# Anywhere else it changes nothing, says why, and exits with status 77 (skipped).
# Usage: VELMORA_PACKAGE_TEST=1 test_deb_install.sh PACKAGE.deb
here=$(cd "$(dirname "$0")" && pwd)
skip() {
  echo "SKIPPED: $*"
  exit 77
}
DEB=${1:?usage: VELMORA_PACKAGE_TEST=1 test_deb_install.sh PACKAGE.deb}
[[ ${VELMORA_PACKAGE_TEST:-} == 1 ]] ||
  skip "this test installs and removes the velmora package; run it on a throw-away machine with VELMORA_PACKAGE_TEST=1"
(($(id -u) == 0)) || skip "this test installs a package: run it as root (on a throw-away machine)"
state=$(dpkg-query -W -f='${db:Status-Status}' velmora 2>/dev/null)
[[ -z $state || $state == not-installed ]] ||
  skip "the velmora package is on this machine already ($state): remove it with 'apt-get purge velmora' first"
[[ -f $DEB ]] || { echo "no package $DEB: build it with scripts/package" >&2; exit 1; }
DEB=$(realpath "$DEB")
RULE_SOURCE=$here/../../desktop/60-velmora.rules

# The Xvfb harness, on the installed programs.
source "$here/../e2e/lib.sh" /usr/bin
installed=0
# Whatever happens, the machine is left without the package.
remove_package() {
  ((installed)) && DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq velmora >/dev/null 2>&1
}
trap 'remove_package; cleanup' EXIT

APP_ID=com.velmora.Configurator
ENTRY=/usr/share/applications/$APP_ID.desktop
METAINFO=/usr/share/metainfo/$APP_ID.metainfo.xml
RULE=/usr/lib/udev/rules.d/60-velmora.rules

case_ "apt-get installs the package"
version=$(dpkg-deb -f "$DEB" Version)
if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$DEB" >"$WORK/install.log" 2>&1; then
  fail "apt-get install failed: $(cat "$WORK/install.log")"
  finish
fi
installed=1
dpkg-query -W -f='${db:Status-Status}' velmora | grep -qx installed || fail "the package is not installed after apt-get"
# What the package put down, taken before the removal.
dpkg -L velmora >"$WORK/listed"
depends=$(dpkg-query -W -f='${Depends}' velmora)
for library in libhidapi-hidraw0 libudev1 libqt6widgets6 libx11-6; do
  [[ $depends == *"$library"* ]] || fail "Depends does not name $library (computed from the linked libraries): $depends"
done

case_ "the installed files"
for file in /usr/bin/velmora /usr/bin/velmora-cli; do
  [[ -x $file ]] || fail "$file is missing or not executable"
  readelf -S "$file" 2>/dev/null | grep -q '\.symtab' && fail "$file is not stripped"
done
for file in /usr/share/velmora/png/main.png /usr/share/velmora/png/en/main.png /usr/share/velmora/VER.bin /usr/share/velmora/Configure/Profile_1.bin \
  "$ENTRY" "$METAINFO" /usr/share/icons/hicolor/48x48/apps/$APP_ID.png /usr/share/doc/velmora/copyright \
  /usr/share/doc/velmora/changelog.gz /usr/share/man/man1/velmora.1.gz /usr/share/man/man1/velmora-cli.1.gz; do
  [[ -s $file ]] || fail "$file is missing"
done
zcat /usr/share/man/man1/velmora-cli.1.gz 2>/dev/null | grep -q '^\.TH VELMORA-CLI 1 ' || fail "velmora-cli.1.gz is no manual page"
outside=$(grep -v -e '^/usr/' -e '^/usr$' -e '^/\.$' "$WORK/listed")
[[ -z $outside ]] || fail "the package installs outside /usr: $outside"
grep -q '^/usr/local' "$WORK/listed" && fail "the package installs into /usr/local"

case_ "the udev rule is in udev's own folder"
cmp -s "$RULE_SOURCE" "$RULE" || fail "$RULE is missing or not desktop/60-velmora.rules"

case_ "velmora-cli runs from /usr/bin"
[[ $(command -v velmora-cli) == /usr/bin/velmora-cli ]] || fail "velmora-cli on PATH is $(command -v velmora-cli)"
out=$(/usr/bin/velmora-cli --version 2>&1)
[[ $out == "velmora-cli $version" ]] || fail "--version printed '$out', the package is $version"

case_ "velmora-cli keeps its data in \$XDG_DATA_HOME/velmora"
export HOME=$WORK/user XDG_DATA_HOME=$WORK/user/data
mkdir -p "$HOME"
DATA=$XDG_DATA_HOME/velmora
SIM=$WORK/keyboard.sim
out=$(velmora-cli --sim "$SIM" read 2>&1)
status=$?
[[ $status == 0 && $out == *"firmware 1.9"* ]] || fail "read: status $status: $out"
[[ $(stat -c %s "$DATA/keymap.bin" 2>/dev/null) == 204340 ]] || fail "no keymap.bin of 204340 bytes in $DATA"
cmp -s /usr/share/velmora/Configure/Profile_1.bin "$DATA/Configure/Profile_1.bin" ||
  fail "the shipped profile was not copied into $DATA"

case_ "the validators accept the installed desktop entry and AppStream file"
out=$(desktop-file-validate "$ENTRY" 2>&1) || fail "desktop-file-validate: $out"
out=$(appstreamcli validate --no-net "$METAINFO" 2>&1) || fail "appstreamcli validate: $out"

case_ "the installed window draws the installed skin"
start_display
start_velmora "$(mktemp -d "$WORK/window-home.XXXXXX")" "$WORK/window.sim"
size=$(identify -format '%w %h' /usr/share/velmora/png/main.png 2>/dev/null)
[[ "$WIN_W $WIN_H" == "$size" ]] || fail "the window is ${WIN_W}x$WIN_H, main.png is $size"
grep -q 'skin' "$WORK/velmora.out" && fail "a skin complaint: $(cat "$WORK/velmora.out")"
stop_velmora

source "$here/maintainer_scripts.sh"

case_ "apt-get remove takes every listed file away and leaves the user's data"
cp "$DATA/keymap.bin" "$WORK/keymap.before"
if ! DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq velmora >"$WORK/remove.log" 2>&1; then
  fail "apt-get remove failed: $(cat "$WORK/remove.log")"
fi
left=$(while read -r path; do
  # Folders the system shares (/usr/share/man/man1, ...) stay; the package's own files go.
  [[ -e $path && ! -d $path ]] && echo "$path"
done <"$WORK/listed")
[[ -z $left ]] || fail "files left after the removal: $left"
for folder in /usr/share/velmora /usr/share/doc/velmora; do
  [[ ! -e $folder ]] || fail "$folder is left after the removal"
done
cmp -s "$WORK/keymap.before" "$DATA/keymap.bin" || fail "the user's keymap.bin in $DATA did not stay"
[[ -f $DATA/Configure/Profile_1.bin ]] || fail "the user's profiles in $DATA did not stay"

case_ "apt-get purge forgets the package"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq velmora >"$WORK/purge.log" 2>&1 ||
  fail "apt-get purge failed: $(cat "$WORK/purge.log")"
state=$(dpkg-query -W -f='${db:Status-Status}' velmora 2>/dev/null)
[[ -z $state || $state == not-installed ]] || fail "the package is still known to dpkg after the purge: $state"
installed=0

finish
