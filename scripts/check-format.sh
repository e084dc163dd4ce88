#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' \
                                  'bench/*.h' 'tools/*.cpp' 'tools/*.h')
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "Some files are not formatted: run 'cmake --build build --target format'." >&2
  exit 1
fi
