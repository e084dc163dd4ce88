#!/bin/sh
# A virtual screen for the tests that run the Win32 view under Wine.
#   display.sh start STATE PREFIX WINE [DISPLAY]   starts Xvfb (on DISPLAY, else on a free one from
#                                             :110), makes the Wine prefix PREFIX when it is
#                                             missing and writes "DISPLAY PID" into STATE
#   display.sh stop STATE PREFIX WINE              stops both, and Wine's server of the prefix
#   display.sh prefix STATE PREFIX WINE DPI        makes the prefix PREFIX for the screen of STATE
#                                             with the screen's DPI (LogPixels) set to DPI
# The windowed runs have a Wine prefix of their own: Wine's desktop process starts with the
# first program of a prefix, and one started without a screen (a headless test) would leave
# every later window without one.
set -eu
# The settings every windowed prefix has (DISPLAY and WINEPREFIX set).
setup_prefix() {
  [ -f "$prefix/system.reg" ] || "$wine" wineboot --init >/dev/null 2>&1
  # Windows the window manager does not manage: there is none on the virtual screen, and
  # Wine would wait for one at every window that goes.
  if ! grep -q '"Managed"="N"' "$prefix/user.reg" 2>/dev/null; then
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver -w
  fi
  # Wine has no "Microsoft Sans Serif"; the face whose widths are closest to the classic
  # one stands in, as it does for the Qt view.
  if ! grep -q '"Microsoft Sans Serif"="DejaVu Sans Condensed"' "$prefix/user.reg" 2>/dev/null; then
    "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Microsoft Sans Serif" \
        /d "DejaVu Sans Condensed" /f >/dev/null 2>&1
    wineserver -w
  fi
}
# A server for the prefix that stays until `stop`, with the prefix's own processes (services,
# the desktop) started by it: detached from any test, so that none of them holds a test's output
# open. Otherwise the first test of the prefix starts them with its output as theirs, and that
# stays open (and the test unfinished) for as long as later tests keep the prefix busy.
serve_prefix() {
  wineserver -w 2>/dev/null || true
  setsid wineserver -p </dev/null >/dev/null 2>&1 || true
  "$wine" cmd /c exit </dev/null >/dev/null 2>&1 || true
  # The desktop's process, which the first windowed program would start with its own output.
  setsid "$wine" explorer.exe /desktop </dev/null >/dev/null 2>&1 &
}
# Whether the X server on display number $1 is the one with process id $2.
ours() {
  [ -e "/tmp/.X11-unix/X$1" ] && [ "$(tr -d ' \n' < "/tmp/.X$1-lock" 2>/dev/null)" = "$2" ]
}
state=$2
prefix=$3
wine=$4
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
case "$wine" in */wine64) export WINELOADER="$wine" ;; esac
case $1 in
start)
  command -v Xvfb >/dev/null || { echo "display.sh: Xvfb is not installed" >&2; exit 1; }
  [ -f "$state" ] && sh "$0" stop "$state" "$prefix" "$wine"
  if [ $# -ge 5 ] && [ -n "$5" ]; then
    candidates=${5#:}
  else
    candidates=$(seq 110 199)
  fi
  for n in $candidates; do
    [ -e "/tmp/.X$n-lock" ] && continue
    setsid Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    pid=$!
    # Ready when its socket is there and its lock names it; gone when another server took the
    # number first (whose socket and lock are there too).
    i=0
    while [ $i -lt 50 ] && kill -0 "$pid" 2>/dev/null && ! ours "$n" "$pid"; do
      sleep 0.1
      i=$((i + 1))
    done
    if kill -0 "$pid" 2>/dev/null && ours "$n" "$pid"; then
      echo ":$n $pid" > "$state"
      export DISPLAY=":$n"
      wineserver -k 2>/dev/null || true
      setup_prefix
      serve_prefix
      exit 0
    fi
    kill "$pid" 2>/dev/null || true
  done
  echo "display.sh: no virtual screen could be started" >&2
  exit 1
  ;;
prefix)
  read -r display pid < "$state"
  export DISPLAY="$display"
  setup_prefix
  # The screen's DPI as Wine reads it at the start of a program.
  if ! grep -q "\"LogPixels\"=dword:$(printf %08x "$5")" "$prefix/user.reg" 2>/dev/null; then
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$5" /f \
        >/dev/null 2>&1
    wineserver -w
  fi
  ;;
stop)
  [ -f "$state" ] || exit 0
  read -r display pid < "$state"
  rm -f "$state"
  wineserver -k 2>/dev/null || true
  for other in "$prefix"-dpi*; do
    [ -d "$other" ] && WINEPREFIX="$other" wineserver -k 2>/dev/null || true
  done
  kill "$pid" 2>/dev/null || true
  ;;
*)
  echo "usage: display.sh start|stop|prefix STATE PREFIX WINE [DISPLAY|DPI]" >&2
  exit 2
  ;;
esac
