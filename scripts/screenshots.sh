#!/usr/bin/env bash
# Makes the README's pictures again: runs the screenshot scenario on the Qt view (offscreen) with
# the fonts the program really measures with (--real-metrics, what a respondent sees) and
# copies the main window, the first question page, the end page and the dispatch dialog to
# resources/screenshots/.
# usage: scripts/screenshots.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
driver=$build/src/app/script/quovena-script
[ -x "$driver" ] || { echo "build the program first: $driver is missing" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed "s|@WORK@|$work|g" "$root/tests/scenarios/desktop/screenshots.script" >"$work/screenshots.script"
QT_QPA_PLATFORM=offscreen "$driver" --qt --real-metrics --exe-dir "$work" "$work/screenshots.script" >/dev/null
mkdir -p "$root/resources/screenshots"
for shot in main-window question-page end-page dispatch-dialog; do
  cp "$work/$shot.png" "$root/resources/screenshots/$shot.png"
done
echo "resources/screenshots/: main-window.png question-page.png end-page.png dispatch-dialog.png"
