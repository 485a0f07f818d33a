#!/usr/bin/env bash
# The program's language in velmora-cli: it names functions and words the windows' messages it
# quotes in the language chosen as the window chooses it (--lang, language.txt in the data folder,
# the system's); a function may be named in any language, and the machine output keeps the
# catalogue's names.
source "$(dirname "$0")/lib.sh"

home=$(read_home)
keymap=$home/keymap.bin

case_ "a function named in any language gives the key its entry"
# key | name | entry offset | expected entry
while IFS='|' read -r key name offset entry; do
  expect 0 --home "$home" --lang en assign "$key" function "$name"
  got=$(entry_at "$keymap" "$offset")
  [[ $got == "$entry" ]] || fail "assign $key function $name: entry '$got', expected '$entry'"
done <<'TABLE'
E|Copy|84|00 e0 06 00
R|previous track|108|03 00 b6 00
T|Play/Pause|132|03 00 cd 00
Y|静音|156|03 00 e2 00
TABLE
expect 0 --home "$home" --lang zh assign U function "Task Manager"
expect_bytes "$keymap" $((KEY_TABLE + 180)) "00 e0 e2 4c"

case_ "show names functions in the language chosen, the JSON output by the catalogue's names"
while IFS='|' read -r language line; do
  expect 0 --home "$home" --lang "$language" show
  expect_contains "$OUT" "$line"
done <<'TABLE'
en|^ +44  E +00 E0 06 00  yes +yes +function Copy$
en|^ +45  R +03 00 B6 00  yes +yes +function Previous track$
zh|^ +44  E +00 E0 06 00  yes +yes +function 复制$
zh|^ +47  Y +03 00 E2 00  yes +yes +function 静音$
TABLE
expect 0 --home "$home" --lang en show --json
expect_contains "$OUT" '"index":44,"label":"E",[^}]*"function":"复制"'
expect_lacks "$OUT" '"function":"Copy"'
expect 0 --home "$home" --lang en assign E key A
expect_contains "$OUT" 'key 44 \(E\): key 65 A'

case_ "--lang, then language.txt in the data folder, then the system's language"
# setting | environment | arguments | the name of key 47's function
while IFS='|' read -r setting environment arguments shown; do
  rm -f "$home/language.txt"
  [[ -n $setting ]] && echo "$setting" >"$home/language.txt"
  # shellcheck disable=SC2086
  OUT=$(env LC_ALL= LC_MESSAGES= LANG= $environment "$CLI" $arguments --home "$home" show 2>&1)
  expect_contains "$OUT" " +function $shown\$"
done <<'TABLE'
||--lang en|Mute
|LANG=zh_CN.UTF-8||静音
|LANG=en_US.UTF-8||Mute
|LANG=C.UTF-8||Mute
|LANG=fr_FR.UTF-8||Mute
|LC_ALL=zh_TW.UTF-8 LANG=en_US.UTF-8||静音
en|LANG=zh_CN.UTF-8||Mute
en|LANG=zh_CN.UTF-8|--lang zh|静音
xx|LANG=zh_CN.UTF-8||静音
TABLE
rm -f "$home/language.txt"

case_ "--lang takes a language the program has, and says which it has"
before=$(snapshot "$home")
for arguments in "--lang fr" "--lang=fr" "--lang" "--lang="; do
  # shellcheck disable=SC2086
  expect 2 --home "$home" $arguments show
  expect_contains "$ERR" '^usage: velmora-cli '
done
expect 2 --home "$home" --lang fr show
expect_contains "$ERR" "unknown language 'fr' for --lang; give one of: en, zh"
[[ $(snapshot "$home") == "$before" ]] || fail "a refused --lang changed the data folder"
expect 0 --help
expect_contains "$OUT" '^  --lang CODE '

case_ "the windows' messages are quoted in the language chosen"
expect 2 --home "$home" --lang en assign E function Multimedia
expect_contains "$ERR" "no function named 'Multimedia'"
profiles=$(new_home)
mkdir "$profiles/Configure"
expect 0 --home "$profiles" profile new
expect 1 --home "$profiles" --lang en profile delete Profile_1
expect_contains "$ERR" 'At least one profile must be kept'
expect 1 --home "$profiles" --lang zh profile delete Profile_1
expect_contains "$ERR" '请至少保留一个配置文件'

case_ "the firmware notice in English"
release=$WORK/release
mkdir -p "$release"
cp "$CLI" "$release/"
printf 'VER: 2.0.0 ' >"$release/VER.bin"
OUT=$("$release/$(basename "$CLI")" --lang en --home "$(new_home)" --sim "$WORK/version.sim" read 2>&1)
expect_contains "$OUT" "^Firmware update: the keyboard's firmware does not match this version of the Driver \(expected 2\.0\); run "
finish
