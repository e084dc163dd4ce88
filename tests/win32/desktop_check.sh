#!/bin/sh
# The real dialogs of quovena.exe under Wine, driven with the keyboard as a respondent does
# (xdotool on the virtual screen that display.sh started): New, two pages on, a tick, Speichern
# through the real save dialog with an umlaut in the file name, the question that follows
# answered No with the keyboard, Ende; then a second start loads the file back through the real
# open dialog and stands on the page it was saved on.
#   desktop_check.sh PROGRAM STATE PREFIX WINE
set -eu
program=$1 state=$2 prefix=$3 wine=$4
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 77; }
read -r display xvfb < "$state"
export DISPLAY="$display" WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
case "$wine" in */wine64) export WINELOADER="$wine" ;; esac
work=$(mktemp -d /tmp/qv-desktop-XXXXXX)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$program" "$work/quovena.exe"
cd "$work"

check_name="desktop check"
. "$(dirname "$0")/../support/xwindows.sh"
start() {
  "$wine" ./quovena.exe >/dev/null 2>&1 &
  pid=$!
  await "Quovena"
}

start
xdotool key alt+d n
await "Das können Sie gewinnen"
xdotool key alt+w
await "Support"
xdotool key alt+w
await "Allgemeines zum PC"
xdotool key space alt+w
sleep 0.5
xdotool key alt+s
await "Datei speichern unter"
sleep 1  # the dialog fills its folder view before it takes keys
xdotool type --delay 30 "Früh"
xdotool key Return
await "Frage"
[ -s "Früh.bto" ] || fail "the save dialog wrote no Früh.bto"
# "Möchten Sie mit dem Ausfüllen des Fragebogens fortfahren?" - No, by its key.
xdotool key n
await "Quovena"
xdotool key alt+e
i=0
while kill -0 "$pid" 2>/dev/null; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "Ende did not end the program"
  sleep 0.1
done
pid=""
[ ! -e quovena.dat ] || fail "an answer file was written although the respondent did not go on"

start
xdotool key alt+d l
await "Datei öffnen"
sleep 1
xdotool type --delay 30 "Früh.bto"
xdotool key Return
await "Allgemeines zum PC"
echo "desktop check passed"
