#!/usr/bin/env bash
# A macro recorded in the macro manager reaches the keyboard: the macro manager button, New,
# record, a key typed through XTEST, stop, OK; a key assigned to the macro in the key
# assignment dialog; "保存" — then the
# simulated keyboard's macro slot 0 holds the macro's steps. Cancel leaves both files alone.
source "$(dirname "$0")/lib.sh"
start_display
home=$(new_home)
sim="$WORK/keyboard.sim"
new_keyboard "$sim"
start_velmora "$home" "$sim"

open_macro_manager() {
  click_at "$WID" 140 159 # the macro manager button (lighting section folded)
  wait_window "$(text macros.title)"
}

case_ "Cancel changes neither file"
open_macro_manager
cp "$home/MacroDefine.bin" "$WORK/macros.before" 2>/dev/null
cp "$home/keymap.bin" "$WORK/keymap.before"
click_at "$DLG" 48 380  # New
click_at "$DLG" 368 412 # Cancel
wait_window_gone "$(text macros.title)" ||
  fail "the macro manager did not close with Cancel"
if [[ -f $WORK/macros.before ]]; then
  cmp -s "$WORK/macros.before" "$home/MacroDefine.bin" || fail "MacroDefine.bin changed after Cancel"
fi
cmp -s "$WORK/keymap.before" "$home/keymap.bin" || fail "keymap.bin changed after Cancel"

case_ "New, record a typed key, stop, OK"
open_macro_manager
click_at "$DLG" 48 380   # New: 宏指令_001, selected
click_at "$DLG" 330 112  # 开始录制
keys a
click_at "$DLG" 330 112  # 停止录制
screenshot "$WORK/recorded.png"
if [[ -n ${E2E_SCREENSHOT:-} ]]; then
  convert "$WORK/recorded.png" -crop "410x440+${DLG_X}+${DLG_Y}" +repage "$E2E_SCREENSHOT" 2>/dev/null
fi
click_at "$DLG" 308 412  # 确定
wait_until 5 test -s "$home/MacroDefine.bin" || fail "MacroDefine.bin was not written after OK"
# Record 0: the name 宏指令_001 (Macro_001 in English) in UTF-16LE, loop count 1, no delays, A
# pressed and released.
FIRST_MACRO="$(text default_name.macro)001"
expect_bytes "$home/MacroDefine.bin" 0 "$(utf16le "$FIRST_MACRO")"
expect_bytes "$home/MacroDefine.bin" 510 "01 00 00 01 04 81 04 00"
expect_bytes "$home/MacroDefine.bin" 703 "01 41 81 41 00"

case_ "a key held while recording is one press and one release"
auto_repeat_on
open_macro_manager
click_at "$DLG" 48 380   # New: 宏指令_002, selected
click_at "$DLG" 330 112  # 开始录制
hold j 1
click_at "$DLG" 330 112  # 停止录制
click_at "$DLG" 308 412  # 确定
# Record 1: J (code 0x0D, key number 0x4A) pressed and released, once.
record_1_is_one_j() { [[ $(bytes "$home/MacroDefine.bin" $((894 + 513)) 5) == "01 0d 81 0d 00" ]]; }
wait_until 5 record_1_is_one_j
expect_bytes "$home/MacroDefine.bin" $((894 + 513)) "01 0d 81 0d 00"
expect_bytes "$home/MacroDefine.bin" $((894 + 703)) "01 4a 81 4a 00"

case_ "a key assigned to the macro in the key assignment dialog, then 保存 sends it"
# Key "Y" on the keyboard picture; the dialog's "宏" tab, the first row of its macro list and
# its "保存"; the main window's "保存".
Y_X=496 Y_Y=296
click_at "$WID" $Y_X $Y_Y
if wait_window "$(text key_assignment.title)"; then
  click_at "$DLG" 120 45  # 宏
  click_at "$DLG" 60 87   # 宏指令_001
  click_at "$DLG" 284 257 # 保存
  wait_window_gone "$(text key_assignment.title)" ||
    fail "the key assignment dialog did not close after its save"
fi
click_at "$WID" 950 620 # 保存
slot_holds_macro() { [[ $(bytes "$sim" "$SIM_MACRO_SLOTS" 6) == "00 01 01 04 81 04" ]]; }
wait_until 10 slot_holds_macro
expect_bytes "$sim" "$SIM_MACRO_SLOTS" "00 01 01 04 81 04 00 00"
# The key plays a macro now: its entry in the keyboard's key table is of the macro kind.
y_kind=$("$CLI" --home "$home" show 2>/dev/null | awk '$2 == "Y" { print $3; exit }')
[[ $y_kind == 04 ]] || fail "key Y is not assigned to a macro in keymap.bin (entry kind '$y_kind')"

stop_velmora

# The other language: Chinese for an English run, else English.
OTHER_LANG=en
[[ $TEST_LANG == en ]] && OTHER_LANG=zh
case_ "in $OTHER_LANG New names the macro in $OTHER_LANG, and the stored names stay"
TEST_LANG=$OTHER_LANG start_velmora "$home" "$sim"
click_at "$WID" 140 159 # the macro manager button
if wait_window "$(text macros.title "$OTHER_LANG")"; then
  click_at "$DLG" 48 380  # New: Macro_001 (or 宏指令_001), sorted among the two stored macros
  click_at "$DLG" 308 412 # OK
  # record_of NAME: the number of the record (894 bytes each) that holds the name, if any.
  record_of() {
    local want i
    want=$(utf16le "$1")
    for i in 0 1 2; do
      [[ $(bytes "$home/MacroDefine.bin" $((894 * i)) "$(wc -w <<<"$want")") == "$want" ]] && echo $i && return
    done
  }
  new_name="$(text default_name.macro "$OTHER_LANG")001"
  new_record_written() { [[ -n $(record_of "$new_name") ]]; }
  wait_until 5 new_record_written
  new_record=$(record_of "$new_name")
  first_record=$(record_of "$FIRST_MACRO")
  [[ -n $new_record ]] || fail "no record is named $new_name after New and OK"
  # The macro recorded first keeps its name and its A.
  if [[ -n $first_record ]]; then
    expect_bytes "$home/MacroDefine.bin" $((894 * first_record + 703)) "01 41 81 41 00"
  else
    fail "$FIRST_MACRO is no longer in MacroDefine.bin"
  fi
fi
stop_velmora
finish
