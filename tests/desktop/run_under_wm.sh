#!/bin/sh
# Runs a test program on a fresh virtual X server with a real window manager managing its
# windows: openbox, or the one named by QUOVENA_WM (openbox or xfwm4).
# Exits 77 (skipped) when Xvfb or the window manager is not installed.
# usage: [QUOVENA_WM=xfwm4] run_under_wm.sh PROGRAM [ARGS...]
wm=${QUOVENA_WM:-openbox}
case "$wm" in
  openbox) wm_cmd="openbox --sm-disable" ;;
  # No compositor (Xvfb has no GL) and no session manager.
  xfwm4) wm_cmd="xfwm4 --compositor=off --sm-client-disable" ;;
  *) echo "unknown window manager: $wm"; exit 1 ;;
esac
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed"; exit 77; }
command -v "$wm" >/dev/null 2>&1 || { echo "$wm is not installed"; exit 77; }

# A display number of our own: Xvfb picks a free one and writes it to the pipe.
fifo=$(mktemp -u) && mkfifo "$fifo" || exit 1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xpid=$!
read -r display <"$fifo"
rm -f "$fifo"
if [ -z "$display" ]; then kill "$xpid" 2>/dev/null; echo "Xvfb did not start"; exit 1; fi
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
# xfwm4 reads its settings from xfconfd, which it reaches over a session bus: a bus of our own
# where there is none, with a settings folder of our own so that nothing of the user's changes.
bpid=""
conf=""
if [ "$wm" = xfwm4 ] && [ -z "$DBUS_SESSION_BUS_ADDRESS" ]; then
  command -v dbus-daemon >/dev/null 2>&1 || { kill "$xpid"; echo "dbus-daemon is not installed"; exit 77; }
  conf=$(mktemp -d) || exit 1
  bus=$(XDG_CONFIG_HOME="$conf" dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null)
  DBUS_SESSION_BUS_ADDRESS=$(echo "$bus" | sed -n 1p)
  bpid=$(echo "$bus" | sed -n 2p)
  export DBUS_SESSION_BUS_ADDRESS
fi
$wm_cmd >/dev/null 2>&1 &
wpid=$!
# The window manager is ready when it has taken the root window's manager selection.
i=0
while [ $i -lt 50 ]; do
  if command -v xprop >/dev/null 2>&1; then
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  else
    sleep 1 && break
  fi
  sleep 0.1
  i=$((i + 1))
done
"$@"
status=$?
kill "$wpid" "$xpid" 2>/dev/null
wait "$wpid" "$xpid" 2>/dev/null
if [ -n "$bpid" ]; then
  # xfconfd writes its settings when it ends: ended first, so that its folder can go.
  conf_pid=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.xfce.Xfconf 2>/dev/null |
    sed -n 's/.*uint32 //p')
  if [ -n "$conf_pid" ] && kill "$conf_pid" 2>/dev/null; then
    i=0
    while kill -0 "$conf_pid" 2>/dev/null && [ $i -lt 30 ]; do
      sleep 0.1
      i=$((i + 1))
    done
  fi
  kill "$bpid" 2>/dev/null
fi
[ -n "$conf" ] && rm -rf "$conf"
exit $status
