#!/usr/bin/env bash
# Installs what the build needs, builds, and runs every test: a normal build,
# then the same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
. tools/deps.sh
install_missing_packages

jobs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

build_and_test() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G "Unix Makefiles" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
}

echo "== build and test"
build_and_test build
echo "== install and package"
tools/check-package.sh build
echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  build_and_test build-sanitize -DMARLQUILL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
echo "== fuzz the core (${MARLQUILL_FUZZ_SECONDS:-60} s a target)"
tools/fuzz.sh "${MARLQUILL_FUZZ_SECONDS:-60}"
echo "== all tests passed"
