#!/bin/sh
# The packages as a respondent meets them, under Wine on a virtual screen of its own with a fresh
# prefix (a fresh Windows user). Each copy of the program is walked the same way: the respondent
# has saved the questionnaire at its last question page beside the program (Zwischenstand.bto,
# made by the scenario driver from the walk work_only); the program loads it through
# Datei/Laden, goes on to the end page and ends with Ende, all by keyboard (xdotool).
# - The ZIP unpacked into a folder of the respondent's own: the answer file lies beside the
#   program.
# - The ZIP opened from the temporary folder, as the file manager does with a program inside an
#   archive: the answer file goes into the documents folder.
# - The MSI, installed without a question (msiexec /i /qn): the Start-menu shortcut leads into
#   %LOCALAPPDATA%\Programs\Quovena, the program is started from its target, and the answer file
#   goes into the documents folder, not beside the installed program. After the uninstall
#   (msiexec /x /qn) the program and its shortcut are gone, the answer and save files are not.
#   installer_walk.sh MSI ZIP SCRIPT_DRIVER WALK DISPLAY WINE [WINELOADER] [WINEARCH]
set -eu
msi=$1 zip=$2 driver=$3 walk=$4 display=$5 wine=$6 loader=${7:-} arch=${8:-}
here=$(cd "$(dirname "$0")" && pwd)
for tool in xdotool Xvfb python3 unzip; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
[ -f "$msi" ] || { echo "no installer $msi"; exit 1; }
[ -f "$zip" ] || { echo "no archive $zip"; exit 1; }

work=$(mktemp -d /tmp/qv-msi-XXXXXX)
# A home of its own: Wine links the user's Desktop and Documents to the home's folders.
export HOME="$work/home"
unset XDG_CONFIG_HOME XDG_DATA_HOME
mkdir -p "$HOME/Desktop" "$HOME/Documents"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all DISPLAY="$display"
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
[ -z "$loader" ] || export WINELOADER="$loader"
[ -z "$arch" ] || export WINEARCH="$arch"
xvfb="" program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
check_name="package walk" await_tries=150
. "$here/../support/xwindows.sh"
# A wine program run to its end; the server is asked to settle so that the files are written.
run() {
  "$wine" "$@"
  wineserver -w
}

# The respondent's save at the last question page, beside the program in folder, then the
# program (a Windows path) started in that folder, the save loaded and the questionnaire ended.
walk_to_end() {
  folder=$1 target=$2
  bto="$folder/Zwischenstand.bto"
  sed '/^# no address/,$d' "$walk" > "$work/save.script"
  printf 'file %s\nreply yes\nclick KSpeichern\n' "$(winepath -w "$bto")" >> "$work/save.script"
  run "$driver" "$(winepath -w "$work/save.script")" >"$work/save.log" 2>&1 ||
    { cat "$work/save.log"; fail "the scenario driver could not save"; }
  [ -s "$bto" ] || fail "the scenario driver wrote no save file"
  cd "$folder"
  "$wine" "$target" >/dev/null 2>&1 &
  program=$!
  await "Quovena"
  xdotool key alt+d l
  await "Datei öffnen"
  xdotool type --delay 30 "$(winepath -w "$bto")"
  xdotool key Return
  await "Ihre Adresse"
  xdotool key alt+w
  await "Quovena"
  xdotool key alt+e
  await "Hinweis!"
  xdotool key Return
  i=0
  while kill -0 "$program" 2>/dev/null; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "the program did not end after the dispatch message"
    sleep 0.1
  done
  program=""
  cd "$work"
  wineserver -w
}

n=${display#:}
[ ! -e "/tmp/.X$n-lock" ] || fail "the display $display is taken"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
i=0
until [ -e "/tmp/.X11-unix/X$n" ]; do
  i=$((i + 1))
  kill -0 "$xvfb" 2>/dev/null && [ $i -lt 100 ] || fail "Xvfb did not start on $display"
  sleep 0.1
done
run wineboot --init >/dev/null 2>&1
# No window manager on the virtual screen: Wine is not to wait for one.
run reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

profile=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
docs="$profile/Documents"
mkdir -p "$docs"

# The ZIP in a folder of the respondent's own.
own="$profile/Desktop"
mkdir -p "$own"
unzip -q "$zip" -d "$own" || fail "the archive could not be unpacked"
[ -f "$own/Quovena/README.txt" ] || fail "no README.txt in the archive's folder Quovena"
walk_to_end "$own/Quovena" "$(winepath -w "$own/Quovena/quovena.exe")"
[ -s "$own/Quovena/quovena.dat" ] || fail "the unpacked program wrote no quovena.dat beside itself"
[ ! -e "$docs/quovena.dat" ] || fail "the unpacked program wrote into the documents folder"

# The ZIP opened from the temporary folder.
temp=$(winepath -u "$(run cmd /c echo %TEMP% | tr -d '\r')" 2>/dev/null)
[ -d "$temp" ] || fail "no temporary folder ($temp)"
unzip -q "$zip" -d "$temp/Temp1_Quovena.zip" || fail "the archive could not be unpacked"
walk_to_end "$temp/Temp1_Quovena.zip/Quovena" \
  "$(winepath -w "$temp/Temp1_Quovena.zip/Quovena/quovena.exe")"
[ -s "$docs/quovena.dat" ] ||
  fail "no quovena.dat in $docs; found: $(find "$WINEPREFIX/drive_c" -name quovena.dat)"
[ ! -e "$temp/Temp1_Quovena.zip/Quovena/quovena.dat" ] ||
  fail "the program run from the temporary folder wrote its answer file there"
rm -f "$docs/quovena.dat"

cp "$msi" "$work/Quovena.msi"
run msiexec /i "$(winepath -w "$work/Quovena.msi")" /qn || fail "msiexec /i failed"
menu="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
[ -f "$menu/Quovena.lnk" ] || fail "no shortcut Quovena in the respondent's Start menu"
target=$(python3 "$here/lnk_target.py" "$menu/Quovena.lnk") || fail "the shortcut has no target"
case $target in
*'\AppData\Local\Programs\Quovena\quovena.exe') ;;
*) fail "the shortcut leads to $target" ;;
esac
exe=$(winepath -u "$target" 2>/dev/null)
folder=$(dirname "$exe")
[ -f "$exe" ] || fail "no $exe"
[ -f "$folder/README.txt" ] || fail "no README.txt beside the program"
grep -q '"Program"=dword:00000001' "$WINEPREFIX/user.reg" || fail "no key under HKCU\\Software\\Quovena"
walk_to_end "$folder" "$target"
[ -s "$docs/quovena.dat" ] ||
  fail "no quovena.dat in $docs; found: $(find "$WINEPREFIX/drive_c" -name quovena.dat)"
[ ! -e "$folder/quovena.dat" ] || fail "quovena.dat was written beside the installed program"
head -c 200 "$docs/quovena.dat" | grep -q . || fail "the answer file is empty"

run msiexec /x "$(winepath -w "$work/Quovena.msi")" /qn || fail "msiexec /x failed"
[ ! -e "$exe" ] || fail "the uninstall left quovena.exe"
[ ! -e "$folder/README.txt" ] || fail "the uninstall left README.txt"
[ ! -e "$menu/Quovena.lnk" ] || fail "the uninstall left the shortcut"
[ -s "$docs/quovena.dat" ] || fail "the uninstall removed the answer file"
[ -s "$bto" ] || fail "the uninstall removed the save file"
echo "package walks passed"
