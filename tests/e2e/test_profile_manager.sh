#!/usr/bin/env bash
# The profile manager from the main window's configuration button: New makes Profile_2.bin;
# loading it and saving to the keyboard leaves every key enabled.
source "$(dirname "$0")/lib.sh"
start_display
home=$(new_home)
sim="$WORK/keyboard.sim"
new_keyboard "$sim"
mask_before=$(bytes "$sim" $SIM_ENABLE_MASK 21)

# open_profile_manager: the configuration button, then the dialog by its title.
open_profile_manager() {
  click_at "$WID" 50 620
  wait_window "$(text profiles.caption)"
}
close_profile_manager() {
  click_at "$DLG" 255 17
  wait_window_gone "$(text profiles.caption)" || fail "the profile manager did not close"
}

start_velmora "$home" "$sim"

case_ "New in the profile manager makes Profile_2.bin, and the dialog closes"
open_profile_manager
[[ $DLG_X == $((WIN_X - 1)) && $DLG_Y == $((WIN_Y - 1)) ]] ||
  fail "dialog at $DLG_X,$DLG_Y, main window at $WIN_X,$WIN_Y"
screenshot "$WORK/profile_manager.png"
click_at "$DLG" 40 600
wait_until 5 test -f "$home/Configure/Profile_2.bin" || fail "Profile_2.bin was not created"
close_profile_manager

case_ "Profile_2 loaded through the menu and the file dialog, then saved: every key stays enabled"
open_profile_manager
click_at "$DLG" 60 42        # the first row: Profile_1
click_at "$DLG" 60 42 3      # the menu
keys Down Down Down Down Return   # 新建 复制 保存 加载
wait_window "$(text profiles.load)" || screenshot "$WORK/no_file_dialog.png"
xdotool type --delay 30 "$home/Configure/Profile_2.bin"
keys Return
wait_window_gone "$(text profiles.load)" || fail "the file dialog did not close"
wait_window "$(text profiles.caption)"
cmp -s "$home/Configure/Profile_1.bin" "$home/Configure/Profile_2.bin" ||
  fail "Profile_1 does not hold the loaded Profile_2"
close_profile_manager
click_at "$WID" 950 620      # 保存
sleep 1
[[ $(bytes "$sim" $SIM_ENABLE_MASK 21) == "$mask_before" ]] ||
  fail "the enable mask changed: $(bytes "$sim" $SIM_ENABLE_MASK 21), was $mask_before"
cmp -s <(head -c 7480 "$home/keymap.bin") <(head -c 7480 "$home/Configure/Profile_2.bin") ||
  fail "keymap.bin does not hold the loaded profile"

case_ "a double-click renames a profile in place; a taken name is refused and moves nothing"
open_profile_manager
double_click_at "$DLG" 60 57   # the second row: Profile_2
keys ctrl+a
xdotool type --delay 30 "Games"
keys Return
wait_until 5 test -f "$home/Configure/Games.bin" || fail "Profile_2 was not renamed to Games"
[[ ! -e $home/Configure/Profile_2.bin ]] || fail "Profile_2.bin is still there after the rename"
snapshot_before=$(cd "$home/Configure" && sha256sum * | sort)
double_click_at "$DLG" 60 42   # Games, now first in the sorted list
keys ctrl+a
xdotool type --delay 30 "Profile_1"
keys Return
sleep 0.5
keys Return                    # the refusal's message box
sleep 0.5
[[ $(cd "$home/Configure" && sha256sum * | sort) == "$snapshot_before" ]] ||
  fail "a rename to a taken name changed the profile folder: $(ls "$home/Configure")"
close_profile_manager

stop_velmora
finish
