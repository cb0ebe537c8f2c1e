#!/usr/bin/env bash
# Cross-builds the Windows program's parts with mingw-w64 into DIR
# (default build-windows/): marlquill.exe (the windows on the toolkit's Win32
# half), the core, the tests' support library, save_state_tool.exe,
# core_tests.exe and the probe the start-up test reads the windows with, in
# DIR/bin. Then cpack makes what Windows users get, in DIR:
#   marlquill-VERSION-win64.exe  the 64-bit installer (NSIS), for all users
#                                or just for the user: marlquill.exe and
#                                LICENSE.txt into Program Files\Marlquill (or
#                                %LOCALAPPDATA%\Programs\Marlquill), a
#                                Start-menu entry, uninstaller, the entry in
#                                the list of installed programs, .gs0 to .gs9
#                                opening with Marlquill
#   marlquill-VERSION-win64.zip  the portable copy: marlquill-VERSION-win64/
#                                with marlquill.exe, README-Windows.txt and
#                                LICENSE.txt
# (VERSION is the project's, e.g. 1.0.0; packaging/windows/ has the rest.)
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
  -DMARLQUILL_BUILD_UI=ON "$@" >/dev/null
wine_make_prefix "$dir"
cmake --build "$dir" -j "${MARLQUILL_JOBS:-$(nproc 2>/dev/null || echo 2)}"
(cd "$dir" && cpack -G "NSIS;ZIP") >"$dir/cpack.log" 2>&1 || { cat "$dir/cpack.log" >&2; exit 1; }
sed -n 's/^CPack: - package: \(.*\) generated\.$/made \1/p' "$dir/cpack.log"
