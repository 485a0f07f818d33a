# Part of test_deb_install.sh (sourced, with the package installed): the installed postinst and
# postrm tell udev about the rule only where udev runs, only about the keyboard's devices, and
# never fail. Each case runs the script in a private mount namespace over a made-up /run and /sys
# with a recording udevadm, so that the machine's own udev (if any) is never touched.

FAKE=$WORK/fake-system
mkdir -p "$FAKE/bin"
for tool in cat readlink; do ln -s "$(command -v "$tool")" "$FAKE/bin/$tool"; done
cat >"$FAKE/udevadm" <<'UDEVADM'
#!/bin/sh
echo "$*" >>"$FAKE_CALLS"
exit "$FAKE_UDEVADM_STATUS"
UDEVADM
chmod +x "$FAKE/udevadm"

# run_maintainer_script SCRIPT ARGUMENT UDEV(running|stopped) UDEVADM(works|fails|missing):
# runs /var/lib/dpkg/info/velmora.SCRIPT ARGUMENT; leaves its status in script_status and the
# udevadm calls, one a line, in script_calls.
run_maintainer_script() {
  local script=$1 argument=$2 udev=$3 udevadm=$4
  rm -f "$FAKE/bin/udevadm" "$FAKE/calls"
  : >"$FAKE/calls"
  [[ $udevadm != missing ]] && ln -s "$FAKE/udevadm" "$FAKE/bin/udevadm"
  FAKE_CALLS=$FAKE/calls FAKE_UDEVADM_STATUS=$([[ $udevadm == fails ]] && echo 1 || echo 0) \
    UDEV=$udev SCRIPT=/var/lib/dpkg/info/velmora.$script ARGUMENT=$argument PATH=$FAKE/bin:$PATH \
    unshare --mount --propagation private bash -c '
      set -e
      mount -t tmpfs none /run
      mount -t tmpfs none /sys
      [ "$UDEV" = running ] && mkdir -p /run/udev && : >/run/udev/control
      device() {  # device NAME VENDOR PRODUCT: a USB device as sysfs shows it
        mkdir -p /sys/devices/usb1/$1 /sys/bus/usb/devices
        ln -s ../../../devices/usb1/$1 /sys/bus/usb/devices/$1
        [ -z "$2" ] || echo "$2" >/sys/devices/usb1/$1/idVendor
        [ -z "$3" ] || echo "$3" >/sys/devices/usb1/$1/idProduct
      }
      device 1-2 04d9 a123      # the keyboard
      device 1-2:1.0 "" ""      # one of its interfaces
      device 1-3 04d9 a124      # another product of the same maker
      device 1-4 046d a123      # another maker
      PATH=$(dirname "$FAKE_CALLS")/bin exec "$SCRIPT" "$ARGUMENT"' >"$FAKE/output" 2>&1
  script_status=$?
  script_calls=$(cat "$FAKE/calls")
}

case_ "the maintainer scripts and udev"
if ! unshare --mount --propagation private true 2>/dev/null; then
  echo "SKIPPED: the maintainer scripts with udev running (no private mount namespace here: unshare --mount failed)"
else
  reload="control --reload-rules"
  trigger="trigger --action=change --subsystem-match=hidraw --parent-match=/sys/devices/usb1/1-2"
  # script   argument        udev     udevadm  udevadm calls expected
  cases="
  postinst configure       running  works    $reload|$trigger
  postinst configure       stopped  works
  postinst configure       running  missing
  postinst configure       running  fails    $reload
  postinst abort-upgrade   running  works
  postrm   remove          running  works    $reload|$trigger
  postrm   purge           running  works
  postrm   upgrade         running  works"
  while read -r script argument udev udevadm expected; do
    [[ -n $script ]] || continue
    run_maintainer_script "$script" "$argument" "$udev" "$udevadm"
    [[ $script_status == 0 ]] ||
      fail "$script $argument (udev $udev, udevadm $udevadm) ended with status $script_status: $(cat "$FAKE/output")"
    [[ $script_calls == "${expected//|/$'\n'}" ]] ||
      fail "$script $argument (udev $udev, udevadm $udevadm) called udevadm with: '$script_calls', expected '$expected'"
  done <<<"$cases"
fi
