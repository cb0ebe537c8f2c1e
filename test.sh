#!/usr/bin/env bash
# Installs what the build and the tests need, builds, and runs every test: the
# set-up scripts' own tests, a normal build, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer. In both, the toolkit's
# tests (label toolkit) run its rules on its null half with no display. Everything runs in a UTF-8
# locale, C.UTF-8 when the caller's is not one.
# The window tests run three times: on Qt's offscreen platform, and on two
# virtual X servers this script starts, one bare and one with openbox.
# The Windows build (cross-built with mingw-w64) runs the core tests under
# wine64, which needs no display for them, starts marlquill.exe under wine64
# on the X server with openbox, and runs the window tests there on the
# toolkit's Win32 half.
set -euo pipefail
cd "$(dirname "$0")"
. tools/locale.sh
use_utf8_locale
. tools/deps.sh
install_missing_packages
. tools/xservers.sh
. tools/wine.sh

jobs=$(nproc 2>/dev/null || echo 2)
cleanup() {
  stop_x_servers
  [ -z "${windows_dir:-}" ] || wine_stop_server "$windows_dir"
  [ -z "${own_runtime_dir:-}" ] || rm -rf "$own_runtime_dir"
}
trap cleanup EXIT
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  own_runtime_dir=$(mktemp -d)
  export XDG_RUNTIME_DIR=$own_runtime_dir
fi
chmod 700 "$XDG_RUNTIME_DIR"

# The window tests choose their display themselves (MARLQUILL_UI_RUN);
# nothing of the caller's desktop may leak into them.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM QT_STYLE_OVERRIDE QT_SCALE_FACTOR
start_x_server x11 none 1280x1024
export MARLQUILL_X11_DISPLAY=$X_DISPLAY
start_x_server openbox openbox 1280x1024
export MARLQUILL_OPENBOX_DISPLAY=$X_DISPLAY
echo "== X servers: $MARLQUILL_X11_DISPLAY (bare), $MARLQUILL_OPENBOX_DISPLAY (openbox)"

build_and_test() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G "Unix Makefiles" -DMARLQUILL_BUILD_TESTS=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
}

echo "== the set-up scripts"
tests/scripts/setup.sh
# The bench's programs are built along (bench/run.sh times them by hand), so
# that a change that breaks them fails here.
echo "== build and test"
build_and_test build -DMARLQUILL_BUILD_BENCH=ON
echo "== install and package"
tools/check-package.sh build
echo "== cross-build for Windows and test under wine64"
windows_dir=build-windows
windows_start=$SECONDS
MARLQUILL_JOBS=$jobs tools/build-windows.sh "$windows_dir" -DMARLQUILL_BUILD_BENCH=ON
wine_keep_server "$windows_dir"
ctest --test-dir "$windows_dir" --output-on-failure -j "$jobs" --timeout 300
wine_stop_server "$windows_dir"
echo "== Windows stage: $((SECONDS - windows_start)) s"
echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
  build_and_test build-sanitize -DMARLQUILL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
echo "== fuzz the core (${MARLQUILL_FUZZ_SECONDS:-60} s a target)"
tools/fuzz.sh "${MARLQUILL_FUZZ_SECONDS:-60}"
echo "== all tests passed"
