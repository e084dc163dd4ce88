#!/usr/bin/env bash
# Builds everything and runs every test (installing what is missing): the format check, the
# full build with the Qt view (warnings are errors), the same under AddressSanitizer and
# UndefinedBehaviorSanitizer, a build of the core without Qt under the sanitizers, the program
# built for Windows on its Win32 view with its tests and scenarios run under Wine (the windowed
# ones on a virtual screen), and the fuzz targets for a bounded time when clang is there.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# Every stage begins with `stage NAME [BUILD-DIR]`, which ends the one before; each stage's time,
# the size of its build folder and the disk space left are printed when it ends, and all of them
# again at the end, so that a log shows what every stage costs. With QUOVENA_TIDY_BUILDS=1 a
# stage's build folder is removed once the stage has passed, so that the whole run needs no more
# disk than its largest stage.
stage_name="" stage_dir="" stage_start=0 stage_times=()
free_disk() { df -Ph . | awk 'NR == 2 { print $4 }'; }
stage_end() {
  [ -n "$stage_name" ] || return 0
  local took=$((SECONDS - stage_start)) size="-"
  [ -n "$stage_dir" ] && [ -d "$stage_dir" ] && size=$(du -sh "$stage_dir" | cut -f1)
  echo "-- $stage_name: ${took} s, build folder $size, disk left $(free_disk)"
  stage_times+=("$(printf '%6d s %6s  %s' "$took" "$size" "$stage_name")")
  if [ "${QUOVENA_TIDY_BUILDS:-0}" = 1 ] && [ -n "$stage_dir" ]; then
    wineserver -k 2>/dev/null || true
    rm -rf "$stage_dir"
  fi
  stage_name="" stage_dir=""
}
stage() {
  stage_end
  stage_name=$1 stage_dir=${2:-} stage_start=$SECONDS
  echo "== $1"
}
echo "== disk left at the start: $(free_disk)"

stage "format"
scripts/check-format.sh

stage "full build" build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOVENA_WITH_QT=ON \
      -DQUOVENA_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

stage "full build with sanitizers" build-asan
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUOVENA_WITH_QT=ON \
      -DQUOVENA_BENCH=OFF -DQUOVENA_SANITIZE=ON -DQUOVENA_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

stage "core without Qt, with sanitizers" build-core
cmake -S . -B build-core -G Ninja -DQUOVENA_WITH_QT=OFF -DQUOVENA_BENCH=OFF \
      -DQUOVENA_SANITIZE=ON -DQUOVENA_WERROR=ON >/dev/null
cmake --build build-core -j "$jobs"
ctest --test-dir build-core --output-on-failure -j "$jobs"

# The Wine prefix's server stays for a whole pass, started apart from the tests with the
# prefix's own processes (services, the desktop): started by a test, they would keep that test's
# output open, and the test unfinished, until the last test of the prefix is done. Arguments:
# how to run a Windows program in the prefix.
served_prefix=""
serve_prefix() {
  wineserver -w 2>/dev/null || true
  served_prefix=$WINEPREFIX
  setsid wineserver -p </dev/null >/dev/null 2>&1 || true
  "$@" cmd /c exit </dev/null >/dev/null 2>&1 || true
}
trap '[ -z "$served_prefix" ] || WINEPREFIX=$served_prefix wineserver -k 2>/dev/null || true' EXIT

stage "Windows program (MinGW-w64, Win32 view), tests under Wine" build-win
# One Wine prefix for the whole pass, made before anything runs in it (the first start is slow);
# the windowed tests start and stop their own virtual screen and prefix. Nothing of Wine's lands
# in the desktop's menus.
export WINEPREFIX="$PWD/build-win/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
mkdir -p build-win
[ -f "$WINEPREFIX/system.reg" ] || wineboot --init >/dev/null 2>&1
serve_prefix wine
# Line tables only (-g1) in the Windows builds: a backtrace still names file and line, and the
# builds take a quarter less time and disk.
win_flags="-O2 -g1 -DNDEBUG"
cmake -S . -B build-win -G Ninja --toolchain cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$win_flags" -DQUOVENA_WITH_QT=OFF -DQUOVENA_BENCH=OFF \
      -DQUOVENA_WERROR=ON >/dev/null
cmake --build build-win -j "$jobs"
ctest --test-dir build-win --output-on-failure -j "$jobs"
wineserver -k 2>/dev/null || true

stage "32-bit Windows program (MinGW-w64 i686), unit tests and a walk under Wine's 32-bit part" build-win32
# A 32-bit prefix of its own, made by the 32-bit loader; one walk (work_home, from New to Ende on
# the real controls) stands for the scenarios, which the 64-bit pass above runs in full.
export WINEPREFIX="$PWD/build-win32/wineprefix" WINEARCH=win32
mkdir -p build-win32
[ -f "$WINEPREFIX/system.reg" ] ||
  WINELOADER=/usr/lib/wine/wine /usr/lib/wine/wine wineboot --init >/dev/null 2>&1
serve_prefix env WINELOADER=/usr/lib/wine/wine /usr/lib/wine/wine
cmake -S . -B build-win32 -G Ninja --toolchain cmake/mingw-w64-i686.cmake \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$win_flags" \
      -DQUOVENA_WITH_QT=OFF -DQUOVENA_BENCH=OFF -DQUOVENA_WERROR=ON >/dev/null
cmake --build build-win32 -j "$jobs"
ctest --test-dir build-win32 --output-on-failure -j "$jobs" \
      -E '^(scenario|win32|explore|windows_package)\.'
ctest --test-dir build-win32 --output-on-failure -R '^scenario\.walks\.work_home\.win32$'
wineserver -k 2>/dev/null || true
unset WINEARCH

if command -v clang++ >/dev/null && [ -f tests/fuzz/CMakeLists.txt ]; then
  stage "fuzz targets (sanitizers)" build-fuzz
  CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQUOVENA_WITH_QT=OFF -DQUOVENA_BENCH=OFF -DQUOVENA_TESTS=OFF -DQUOVENA_FUZZ=ON \
      -DQUOVENA_SANITIZE=ON >/dev/null
  cmake --build build-fuzz -j "$jobs"
  for f in build-fuzz/tests/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    name=$(basename "$f")
    corpus=tests/fuzz/corpus/${name#fuzz_}
    mkdir -p "$corpus"
    work=$(mktemp -d)
    extra=()
    [ -f "tests/fuzz/${name#fuzz_}.dict" ] && extra+=(-dict="tests/fuzz/${name#fuzz_}.dict")
    "$f" -max_total_time="${FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=2048 \
         -artifact_prefix=tests/fuzz/found- "${extra[@]}" "$work" "$corpus"
    rm -rf "$work"
  done
fi
stage_end
echo "== stage times (time, build folder, stage)"
printf '%s\n' "${stage_times[@]}"
echo "== all tests passed"
