#!/bin/sh
# Runs a test program on a fresh virtual X server with openbox managing its windows.
# Exits 77 (skipped) when Xvfb or openbox is not installed.
# usage: run_under_wm.sh PROGRAM [ARGS...]
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed"; exit 77; }
command -v openbox >/dev/null 2>&1 || { echo "openbox is not installed"; exit 77; }

# A display number of our own: Xvfb picks a free one and writes it to the pipe.
fifo=$(mktemp -u) && mkfifo "$fifo" || exit 1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xpid=$!
read -r display <"$fifo"
rm -f "$fifo"
if [ -z "$display" ]; then kill "$xpid" 2>/dev/null; echo "Xvfb did not start"; exit 1; fi
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
openbox --sm-disable >/dev/null 2>&1 &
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
exit $status
