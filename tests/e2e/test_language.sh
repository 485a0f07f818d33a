#!/usr/bin/env bash
# The windows' language follows the system unless --lang or the setting in the data folder says
# otherwise: Chinese where the locale asks for Chinese, English elsewhere. Each start shows it in
# one message box: "保存" while another program holds the data folder (flock, as velmora-cli
# holds it), captioned with the language's word for the main window's save.
source "$(dirname "$0")/lib.sh"
command -v flock >/dev/null || skip_all "flock is not installed (util-linux)"
# The program runs in locales this system may lack: they are made for the test (a program in a
# locale that does not exist falls back to ASCII, and its Chinese window titles with it).
export LOCPATH="$WORK/locales"
mkdir -p "$LOCPATH"
for locale in zh_CN zh_TW en_US; do
  localedef -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8" >/dev/null 2>&1 ||
    skip_all "cannot make the locale $locale.UTF-8 (localedef and the locales package's sources)"
done
start_display
export VELMORA_LOCK_WAIT_MS=300
TEST_LANG=""  # the program follows the system in this test

# save_box_in LANGUAGE-OF-ENVIRONMENT CAPTION [ARGS...]: a new start with LANG and the given
# arguments; the save refused for the held folder comes in a box captioned CAPTION.
save_box_in() {
  local locale=$1 caption=$2
  shift 2
  local home sim="$WORK/keyboard.sim"
  home=$(new_home)
  [[ -n ${SETTING:-} ]] && echo "$SETTING" >"$home/language.txt"
  [[ -f $sim ]] || new_keyboard "$sim"
  LC_ALL="" LC_MESSAGES="" LANG=$locale start_velmora "$home" "$sim" "$@"
  wait_until 10 test -f "$home/keymap.bin" || fail "the start-up read wrote no keymap.bin"
  flock -o "$home" sleep 60 &
  local holder=$!
  wait_until 5 bash -c "! flock -n '$home' true" || fail "the shell did not get the folder's lock"
  click_at "$WID" 950 620  # the main window's save
  if wait_window "$caption"; then
    [[ -n ${E2E_SHOTS:-} ]] && screenshot "$E2E_SHOTS/save_box_$caption.png"
    keys Return
    wait_until 5 test -z "$(top_window "$caption")" || fail "the message box did not close"
  fi
  kill "$holder" $(pgrep -P "$holder")
  wait "$holder" 2>/dev/null
  stop_velmora
}

case_ "a system in no language of ours gets the English windows"
save_box_in C.UTF-8 "Save"

case_ "a Chinese system gets the Chinese windows"
save_box_in zh_CN.UTF-8 "保存"

case_ "--lang wins over the system"
save_box_in zh_TW.UTF-8 "Save" --lang en

case_ "the setting in the data folder wins over the system, --lang over the setting"
SETTING=en save_box_in zh_CN.UTF-8 "Save"
SETTING=en save_box_in en_US.UTF-8 "保存" --lang zh
finish
