#!/bin/sh
# Runs the program on an accessibility bus of its own and reads its tree (atspi_check.py).
# To be run by run_under_wm.sh inside dbus-run-session; exits 77 (skipped) when the
# accessibility bus or the Python bindings are not installed.
# usage: run_atspi.sh PROGRAM
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "at-spi2-core is not installed"; exit 77; }
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "python3-pyatspi is not installed"; exit 77; }
work=$(mktemp -d) || exit 1
cp "$1" "$work/" || exit 1
"$launcher" --launch-immediately >/dev/null 2>&1 &
bus=$!
sleep 0.5
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/$(basename "$1")" >/dev/null 2>&1 &
program=$!
/usr/bin/python3 "$(dirname "$0")/atspi_check.py"
status=$?
kill "$program" "$bus" 2>/dev/null
wait "$program" "$bus" 2>/dev/null
rm -rf "$work"
exit $status
