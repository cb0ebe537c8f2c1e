#!/usr/bin/env bash
# Cross-builds the Windows program's parts with mingw-w64 into DIR
# (default build-windows/): today the core, the tests' support library,
# save_state_tool.exe and core_tests.exe, in DIR/bin. The windows, and with
# them marlquill.exe, follow once the toolkit has its Win32 half; until then
# the build leaves them out (MARLQUILL_BUILD_UI=OFF).
#
# The build lists the tests by running them under wine64, in a Wine prefix
# kept inside DIR (DIR/wine), made here before the first build. Run the
# tests with `ctest --test-dir DIR`; test.sh does.
#
#   tools/build-windows.sh [DIR] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/wine.sh
dir=${1:-build-windows}
[ $# -eq 0 ] || shift

cmake -S . -B "$dir" -G "Unix Makefiles" \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DMARLQUILL_BUILD_UI=OFF "$@" >/dev/null
wine_make_prefix "$dir"
cmake --build "$dir" -j "${MARLQUILL_JOBS:-$(nproc 2>/dev/null || echo 2)}"
