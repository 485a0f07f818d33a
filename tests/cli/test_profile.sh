#!/usr/bin/env bash
# profile list, new, copy, save, load, delete, rename on the Configure folder, as the profile
# manager does them; load replaces the live configuration and keymap.bin.
source "$(dirname "$0")/lib.sh"

home=$(read_home)
profiles=$home/Configure

case_ "without a Configure folder nothing is listed and nothing is created"
expect 0 --home "$home" profile list
[[ -z $OUT ]] || fail "listed: $OUT"
expect 1 --home "$home" profile new
expect_contains "$ERR" 'there is no profile folder'
[[ ! -e $profiles ]] || fail "the Configure folder was created"

case_ "new takes the first free Profile_N and holds the factory configuration"
mkdir "$profiles"
expect 0 --home "$home" profile new
[[ $OUT == Profile_1 ]] || fail "new: $OUT"
expect 0 --home "$home" profile new
expect 0 --home "$home" profile new
rm "$profiles/Profile_2.bin"
expect 0 --home "$home" profile new
[[ $OUT == Profile_2 ]] || fail "new after a gap: $OUT"
expect_size "$profiles/Profile_2.bin" 204340
# Every key enabled and the lighting on: loading the profile and saving keeps the keyboard usable.
expect_bytes "$profiles/Profile_2.bin" 7456 "$(printf 'ff %.0s' {1..20})ff"
expect_bytes "$profiles/Profile_2.bin" 7450 "01 05 32"

case_ "copy names the copies 复制 NAME, then 复制 NAME 1"
expect 0 --home "$home" profile copy Profile_1
[[ $OUT == "复制 Profile_1" ]] || fail "first copy: $OUT"
expect 0 --home "$home" profile copy Profile_1
[[ $OUT == "复制 Profile_1 1" ]] || fail "second copy: $OUT"

case_ "list prints exactly the names, one per line"
expect 0 --home "$home" profile list
# In the order of the names: "复制 Profile_1" before "复制 Profile_1 1" (whose file name
# "复制 Profile_1 1.bin" sorts before "复制 Profile_1.bin").
[[ $OUT == $'Profile_1\nProfile_2\nProfile_3\n复制 Profile_1\n复制 Profile_1 1' ]] || fail "list: $OUT"

case_ "six profiles at most: new is refused, a seventh file is not listed"
expect 0 --home "$home" profile new
before=$(snapshot "$home")
expect 1 --home "$home" profile new
expect_contains "$ERR" '最多可以存储6个配置'
expect 1 --home "$home" profile copy Profile_1
[[ $(snapshot "$home") == "$before" ]] || fail "a refused new or copy changed the folder"
cp "$profiles/Profile_1.bin" "$profiles/龙.bin"
expect 0 --home "$home" profile list
expect_lacks "$OUT" '^龙$'
rm "$profiles/龙.bin"

case_ "save writes the live configuration into the profile and the export"
expect 0 --home "$home" set effect=4 brightness=9
expect 0 --home "$home" assign Esc key A
expect 0 --home "$home" profile save Profile_3 --export "$WORK/export.bin"
cmp -s "$profiles/Profile_3.bin" "$home/keymap.bin" || fail "Profile_3 differs from keymap.bin"
cmp -s "$WORK/export.bin" "$home/keymap.bin" || fail "the export differs from keymap.bin"

case_ "a new profile of the original program (7480 zero bytes) loads as the factory configuration, and says so"
head -c 7480 /dev/zero >"$profiles/Profile_2.bin"
expect 0 --home "$home" profile load Profile_2
expect_contains "$OUT" '已加载出厂设置'
expect_bytes "$home/keymap.bin" 7450 "01 05 32"  # the lighting on, not zeros
expect_bytes "$home/keymap.bin" 7456 "$(printf 'ff %.0s' {1..20})ff"  # every key enabled
expect_bytes "$home/keymap.bin" $((RECORDS + 1)) "00 00"  # no key keeps a host-side assignment
expect_size "$profiles/Profile_2.bin" 204340
cmp -s "$profiles/Profile_2.bin" "$home/keymap.bin" || fail "Profile_2 does not hold the loaded configuration"
expect 0 --home "$home" assign Esc key A

case_ "load --import reads the chosen file into the live configuration and the profile"
expect 0 --home "$home" profile load Profile_1 --import "$WORK/export.bin"
cmp -s "$home/keymap.bin" "$WORK/export.bin" || fail "keymap.bin does not hold the imported file"
cmp -s "$profiles/Profile_1.bin" "$WORK/export.bin" || fail "Profile_1 does not hold the imported file"
before=$(snapshot "$home")
head -c 7479 "$WORK/export.bin" >"$WORK/short.bin"
mkfifo "$WORK/pipe.bin"
# Only content makes a profile: a program is long enough to pass for one.
head -c 204340 /dev/zero | tr '\0' '\377' >"$WORK/ones.bin"
for source in "$WORK/missing.bin" "$WORK" "$WORK/short.bin" "$WORK/pipe.bin" "$WORK/ones.bin" "$(command -v true)"; do
  expect 1 --home "$home" profile load Profile_1 --import "$source"
  expect_contains "$ERR" '所选文件不是配置文件，请选择'
done
[[ $(snapshot "$home") == "$before" ]] || fail "a refused import changed the folder"

case_ "rename moves the file; its own name changes nothing; a taken name or one with .bin is refused"
expect 0 --home "$home" profile rename "复制 Profile_1 1" Gaming
[[ -f $profiles/Gaming.bin && ! -e "$profiles/复制 Profile_1 1.bin" ]] || fail "rename did not move the file"
before=$(snapshot "$home")
expect 0 --home "$home" profile rename Gaming Gaming
expect 1 --home "$home" profile rename Gaming Profile_1
expect_contains "$ERR" '已有同名的配置文件，请换一个名称'
expect 1 --home "$home" profile rename Gaming Other.bin
expect_contains "$ERR" '配置名称不能包含“.bin”'
for name in a/b .. ""; do
  expect 1 --home "$home" profile rename Gaming "$name"
  expect_contains "$ERR" '配置名称不能为空'
done
[[ $(snapshot "$home") == "$before" ]] || fail "a rename without effect changed the folder"

case_ "delete removes the file, but one profile is always kept"
expect 0 --home "$home" profile delete Gaming
[[ ! -e $profiles/Gaming.bin ]] || fail "Gaming.bin is still there"
single=$(new_home)
mkdir "$single/Configure"
expect 0 --home "$single" profile new
expect 1 --home "$single" profile delete Profile_1
expect_contains "$ERR" '请至少保留一个配置文件'
[[ -f $single/Configure/Profile_1.bin ]] || fail "the last profile was deleted"

case_ "bad input is refused and nothing changes"
before=$(snapshot "$home")
while IFS='|' read -r message args; do
  eval "set -- $args"
  expect 2 --home "$home" profile "$@"
  expect_contains "$ERR" "$message"
  expect_contains "$ERR" '^usage: velmora-cli profile'
done <<'TABLE'
profile needs a sub-command|
unknown profile sub-command 'frob'|frob
takes 0 argument|list all
takes 1 argument|copy
no profile named 'Nope'|copy Nope
no profile named 'Nope'|delete Nope
no profile named 'Nope'|save Nope
--export needs a FILE|save Profile_1 --export
no profile named 'Nope'|load Nope --import /etc/hostname
unexpected argument 'x'|load Profile_1 x
no profile named '../keymap'|load ../keymap
TABLE
[[ $(snapshot "$home") == "$before" ]] || fail "a refused profile command changed the folder"

case_ "a damaged profile is neither loaded nor copied"
printf 'x' >"$profiles/Profile_2.bin"  # cut to one byte
before=$(snapshot "$home")
expect 1 --home "$home" profile copy Profile_2
expect_contains "$ERR" '所选配置文件已损坏'
expect 1 --home "$home" profile load Profile_2
expect_contains "$ERR" '所选文件不是配置文件'
[[ $(snapshot "$home") == "$before" ]] || fail "a refused copy or load changed the folder"

case_ "save --export never replaces the program's own files"
before=$(snapshot "$home")
for target in "$home/keymap.bin" "$home/MacroDefine.bin" "$profiles/Profile_1.bin" "$profiles/new.bin" \
  "$home/Configure/../keymap.bin"; do
  expect 1 --home "$home" profile save Profile_3 --export "$target"
  expect_contains "$ERR" '不能导出到本程序自己的文件'
done
[[ $(snapshot "$home") == "$before" ]] || fail "a refused export changed the folder"

finish
