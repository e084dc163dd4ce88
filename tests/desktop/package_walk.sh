#!/bin/sh
# The Debian package as a respondent gets it: built from the build tree, unpacked into a root of
# its own (nothing is installed into the system), its program folder not writable for the
# program, started from the Exec line of its desktop entry with a fresh home and documents
# folder, and walked from the main window to the end page with the keyboard (package_walk.py).
# Then the answer file must be in the documents folder, not next to the program, and the
# package's own decoder must read it.
# To be run by run_under_wm.sh inside dbus-run-session; exits 77 (skipped) where a tool it needs
# is missing.
# usage: package_walk.sh BUILD_DIR [SCREENSHOT_FOLDER]
build=$1
shots=${2:-}
[ -z "$shots" ] || mkdir -p "$shots" || exit 1
here=$(dirname "$0")
for tool in cpack dpkg-deb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed"; exit 77; }
done
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "at-spi2-core is not installed"; exit 77; }
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "python3-pyatspi is not installed"; exit 77; }
[ -f "$build/CPackConfig.cmake" ] || { echo "no CPackConfig.cmake in $build"; exit 1; }

work=$(mktemp -d) || exit 1
program=""
bus=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  [ -n "$bus" ] && kill "$bus" 2>/dev/null
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
die() { echo "FAIL: $*"; exit 1; }

# The package, made as a release would make it.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; die "cpack failed"; }
# Two packages: the respondent's, which needs none of the decoder's libraries, and the
# institute's decoder.
deb=$(ls "$work"/package/quovena_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || die "cpack made no package quovena"
decoder_deb=$(ls "$work"/package/quovena-decode_*.deb 2>/dev/null | head -n 1)
[ -n "$decoder_deb" ] || die "cpack made no package quovena-decode"
depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in
  *gmime* | *readstat* | *libzip*) die "the respondent's package depends on the decoder's libraries: $depends" ;;
esac
root="$work/root"
dpkg-deb -x "$deb" "$root" || die "dpkg-deb -x failed"
entry="$root/usr/share/applications/quovena.desktop"
[ -f "$entry" ] || die "the package has no desktop entry"
[ -x "$root/usr/bin/quovena" ] || die "the package has no quovena"
[ ! -e "$root/usr/bin/quovena-decode" ] || die "the respondent's package carries the decoder"
decoder_root="$work/decoder-root"
dpkg-deb -x "$decoder_deb" "$decoder_root" || die "dpkg-deb -x failed on the decoder's package"
[ -x "$decoder_root/usr/bin/quovena-decode" ] || die "the decoder's package has no quovena-decode"

# The program folder is not the respondent's: not writable, and the program runs without the
# superuser's right to write anyway (all capabilities dropped) when the test runs as root.
chmod a-w "$root/usr/bin"
as_respondent=""
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null 2>&1 || { echo "setpriv is not installed"; exit 77; }
  as_respondent="setpriv --bounding-set=-all --inh-caps=-all --no-new-privs"
fi
if $as_respondent sh -c ': >"$1/.probe"' sh "$root/usr/bin" 2>/dev/null; then
  die "the program folder could be written after all"
fi

# A fresh home with an XDG documents folder of its own name.
home="$work/home"
docs="$home/Dokumente"
mkdir -p "$docs" "$home/.config" "$work/runtime"
chmod 700 "$work/runtime"
echo 'XDG_DOCUMENTS_DIR="$HOME/Dokumente"' >"$home/.config/user-dirs.dirs"

# The desktop entry's command, its field codes dropped, found on the package's PATH.
exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n 1 | sed 's/ *%[fFuUdDnNickvm]//g')
[ -n "$exec_line" ] || die "the desktop entry has no Exec line"
echo "Exec=$exec_line"

"$launcher" --launch-immediately >/dev/null 2>&1 &
bus=$!
sleep 0.5
(
  cd "$home" || exit 1
  # Nothing of the caller's settings: only what a desktop session gives a program.
  exec env -i DISPLAY="$DISPLAY" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
    HOME="$home" XDG_RUNTIME_DIR="$work/runtime" PATH="$root/usr/bin:/usr/bin:/bin" \
    LANG=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
    $as_respondent sh -c "exec $exec_line"
) >"$work/program.log" 2>&1 &
program=$!

/usr/bin/python3 "$here/package_walk.py" "$docs" "$shots"
walk=$?
# OK on the dispatch message ends the program; it must end by itself, and cleanly.
i=0
while kill -0 "$program" 2>/dev/null && [ $i -lt 50 ]; do
  sleep 0.1
  i=$((i + 1))
done
if kill -0 "$program" 2>/dev/null; then
  status=running
else
  wait "$program"
  status=$?
fi
program=""
cat "$work/program.log"
[ $walk -eq 0 ] || die "the walk did not reach the end"
[ "$status" = 0 ] || die "the program did not end cleanly after OK (status $status)"

[ -f "$docs/quovena.dat" ] || die "no quovena.dat in the documents folder"
[ ! -e "$root/usr/bin/quovena.dat" ] || die "quovena.dat was written next to the program"
"$decoder_root/usr/bin/quovena-decode" -q -o "$work/decoded" "$docs/quovena.dat" ||
  die "the package's quovena-decode did not decode the answer file (status $?)"
# One respondent, with the answers given on the way, in a file of the end page.
/usr/bin/python3 - "$work/decoded/answers.csv" <<'EOF' || die "the answers given are not in the data set"
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1], encoding="utf-8")))
assert len(rows) == 1, f"{len(rows)} respondents"
row = rows[0]
print("decoded:", {k: v for k, v in row.items() if v not in ("", "0")})
expected = {"end_file": "1", "page": "83", "pcwo_1": "1", "pcjahre_box": "1", "wochstd": "10",
            "compinter": "1", "beschft": "3", "bmarke": "1", "berat": "1"}
wrong = {k: row.get(k) for k, v in expected.items() if row.get(k) != v}
assert not wrong, f"expected {expected}, found {wrong}"
EOF
echo "package walk: passed"
