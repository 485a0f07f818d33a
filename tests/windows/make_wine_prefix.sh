#!/usr/bin/env bash
# Makes a throw-away wine prefix the way the Windows tests need it and prints its path: the X11
# driver unmanaged (otherwise every window hide waits about 2 s for a window manager), the Chinese
# fonts substituted by WenQuanYi Micro Hei, and Arial linked to it for the texts drawn in Arial.
# Usage: eval "$(tests/windows/make_wine_prefix.sh)"   (sets and exports WINEPREFIX)
set -euo pipefail
wine=${VELMORA_WINE:-/usr/lib/wine/wine64}
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
export WINEPREFIX
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/velmora-wine.XXXXXX")
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$wine" wineboot --init >/dev/null 2>&1
{
  printf '\xff\xfe'
  iconv -f UTF-8 -t UTF-16LE <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]
"黑体"="WenQuanYi Micro Hei"
"SimHei"="WenQuanYi Micro Hei"
"MS Shell Dlg"="WenQuanYi Micro Hei"
"MS Shell Dlg 2"="WenQuanYi Micro Hei"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]
"Arial"=hex(7):77,00,71,00,79,00,2d,00,6d,00,69,00,63,00,72,00,6f,00,68,00,65,00,69,00,\
  2e,00,74,00,74,00,63,00,2c,00,57,00,65,00,6e,00,51,00,75,00,61,00,6e,00,\
  59,00,69,00,20,00,4d,00,69,00,63,00,72,00,6f,00,20,00,48,00,65,00,69,00,\
  00,00,00,00
REG
} >"$WINEPREFIX/velmora.reg"
"$wine" regedit "$WINEPREFIX/velmora.reg" >/dev/null 2>&1
echo "export WINEPREFIX='$WINEPREFIX'"
