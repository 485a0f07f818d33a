#!/usr/bin/env bash
# `cmake --install` into a temporary DESTDIR: the tree a distribution would package, its desktop
# entry and AppStream file as the validators see them, and the installed programs run as a user
# would run them (velmora-cli keeping its data in the XDG data folder, the window drawn from the
# installed skin whatever data folder it is given).
# Usage: test_install.sh BUILD-DIR CMAKE
here=$(dirname "$0")
BUILD=${1:?usage: test_install.sh BUILD-DIR CMAKE}
CMAKE=${2:-cmake}
# The Xvfb harness; the program folder it is given is set below, once the copy is installed.
source "$here/../e2e/lib.sh" "(installed below)"

DEST=$WORK/dest
PREFIX=$DEST/usr
ASSETS=$PREFIX/share/velmora
PROGRAM_DIR=$PREFIX/bin
VELMORA=$PROGRAM_DIR/velmora
CLI=$PROGRAM_DIR/velmora-cli

case_ "cmake --install into a DESTDIR"
if ! DESTDIR=$DEST "$CMAKE" --install "$BUILD" --prefix /usr >"$WORK/install.log" 2>&1; then
  fail "the install failed: $(cat "$WORK/install.log")"
  finish
fi

case_ "the installed tree"
for file in bin/velmora bin/velmora-cli; do
  [[ -x $PREFIX/$file ]] || fail "$file is missing or not executable"
done
for file in share/velmora/png/main.png share/velmora/png/SplashScreen.png share/velmora/VER.bin \
  share/velmora/Configure/Profile_1.bin share/man/man1/velmora-cli.1 share/man/man1/velmora.1 \
  lib/udev/rules.d/60-velmora.rules; do
  [[ -s $PREFIX/$file ]] || fail "$file is missing"
done
cmp -s "$BUILD/program/png/main.png" "$ASSETS/png/main.png" || fail "share/velmora/png/main.png is not the built skin"
# The whole skin, with the other languages' pictures that hold text (png/en/, ...).
[[ -s $ASSETS/png/en/main.png && -s $ASSETS/png/en/Custom/浏览.png ]] || fail "the English pictures are missing"
out=$(diff -r "$BUILD/program/png" "$ASSETS/png" 2>&1) || fail "share/velmora/png is not the built skin: $out"
# Data files of the build folder's own runs are never shipped.
stray=$(find "$DEST" \( -name keymap.bin -o -name MacroDefine.bin -o -name '*.sim' \) -printf '%P\n')
[[ -z $stray ]] || fail "data files were installed: $stray"
grep -q '^\.TH VELMORA-CLI 1 ' "$PREFIX/share/man/man1/velmora-cli.1" || fail "the man page has no title line"

# One desktop entry, named by a reverse-DNS id that the icon, the AppStream file and its
# launchable share.
entries=("$PREFIX"/share/applications/*.desktop)
((${#entries[@]} == 1)) && [[ -f ${entries[0]} ]] || fail "expected one desktop entry, found: ${entries[*]}"
entry=${entries[0]}
id=$(basename "$entry" .desktop)
[[ $id =~ ^[a-z][a-z0-9]*(\.[A-Za-z][A-Za-z0-9_]*){2,}$ ]] || fail "the desktop entry's id '$id' is not reverse-DNS"
grep -qx "Icon=$id" "$entry" || fail "the desktop entry's icon is not $id"
grep -qx "Exec=velmora" "$entry" || fail "the desktop entry does not start velmora"
grep -qx "Name=Velmora" "$entry" || fail "the desktop entry is not named Velmora"
metainfo=$PREFIX/share/metainfo/$id.metainfo.xml
[[ -f $metainfo ]] || fail "no AppStream file $id.metainfo.xml"
grep -q "<id>$id</id>" "$metainfo" || fail "the AppStream file's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the AppStream file does not launch $id.desktop"
grep -Eq '<image>https://[^<]+\.png</image>' "$metainfo" || fail "the AppStream file has no screenshot"
for size in 16 22 24 32 48 64 128 256; do
  icon=$PREFIX/share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ $(identify -format '%w %h' "$icon" 2>/dev/null) == "$size $size" ]] || fail "no ${size}x$size icon at $icon"
done

case_ "the validators accept the desktop entry and the AppStream file"
if ! out=$(desktop-file-validate "$entry" 2>&1); then fail "desktop-file-validate: $out"; fi
if ! out=$(appstreamcli validate --no-net "$metainfo" 2>&1); then fail "appstreamcli validate: $out"; fi

case_ "installed velmora-cli without --home keeps its data in the XDG data folder"
before=$(cd "$PREFIX" && find . -type f -print0 | sort -z | xargs -0 sha256sum)
export HOME=$WORK/user
mkdir -p "$HOME"
export XDG_DATA_HOME=$WORK/xdg-data
data=$XDG_DATA_HOME/velmora
sim=$WORK/keyboard.sim
out=$("$CLI" --sim "$sim" read 2>"$WORK/cli.err")
status=$?
[[ $status == 0 ]] || fail "read: status $status: $(cat "$WORK/cli.err")"
[[ $out == *"firmware 1.9"* ]] || fail "read printed: $out"
[[ $out != *固件更新* ]] || fail "the shipped VER.bin was not used: $out"
[[ $(stat -c %s "$data/keymap.bin" 2>/dev/null) == 204340 ]] || fail "no keymap.bin of 204340 bytes in $data"
cmp -s "$ASSETS/Configure/Profile_1.bin" "$data/Configure/Profile_1.bin" || fail "the shipped profile was not copied into $data"
out=$("$CLI" profile list 2>&1)
[[ $out == Profile_1 ]] || fail "profile list: $out"
after=$(cd "$PREFIX" && find . -type f -print0 | sort -z | xargs -0 sha256sum)
[[ $before == "$after" ]] || fail "the installed tree changed"

case_ "installed velmora-cli without HOME or XDG_DATA_HOME says to use --home"
out=$(env -u HOME -u XDG_DATA_HOME "$CLI" show 2>&1)
status=$?
[[ $status == 1 && $out == *--home* ]] || fail "status $status: $out"

case_ "installed velmora with --home on an empty folder: the window has the skin's size"
start_display
home=$(mktemp -d "$WORK/empty-home.XXXXXX")
start_velmora "$home" "$sim"
size=$(identify -format '%w %h' "$ASSETS/png/main.png" 2>/dev/null)
[[ "$WIN_W $WIN_H" == "$size" ]] || fail "the window is ${WIN_W}x$WIN_H, main.png is $size"
wait_until 10 test -s "$home/keymap.bin" || fail "keymap.bin was not written into the --home folder"
[[ ! -e $home/Configure ]] || fail "profiles were copied into a folder given with --home"
grep -q 'skin' "$WORK/velmora.out" && fail "a skin complaint with the skin installed: $(cat "$WORK/velmora.out")"
stop_velmora

case_ "installed velmora in English draws the installed English pictures"
home=$(mktemp -d "$WORK/empty-home.XXXXXX")
TEST_LANG=en start_velmora "$home" "$sim"
# The bottom bar's hint, text.png, at (96, 610); the window may paint a moment after it shows.
hint_is_english() {
  screenshot "$WORK/screen.png"
  convert "$WORK/screen.png" -crop "690x20+$((WIN_X + 96))+$((WIN_Y + 610))" +repage -alpha off "$WORK/hint.png"
  [[ $(compare -metric AE "$WORK/hint.png" "$ASSETS/png/en/text.png" null: 2>&1) == 0 ]]
}
wait_until 10 hint_is_english || fail "the window does not show png/en/text.png"
stop_velmora

case_ "a missing skin is reported once with the folder searched; the window keeps its size"
mv "$ASSETS/png" "$ASSETS/png.away"
home=$(mktemp -d "$WORK/empty-home.XXXXXX")
start_velmora "$home" "$sim"
[[ "$WIN_W $WIN_H" == "$size" ]] || fail "the window is ${WIN_W}x$WIN_H without its skin, not $size"
reports=$(grep -c "$ASSETS/png" "$WORK/velmora.out")
[[ $reports == 1 ]] || fail "expected one report naming $ASSETS/png, found $reports: $(cat "$WORK/velmora.out")"
stop_velmora
mv "$ASSETS/png.away" "$ASSETS/png"

finish
