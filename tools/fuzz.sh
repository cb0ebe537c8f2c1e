#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang 14 under AddressSanitizer
# and UndefinedBehaviorSanitizer into build-fuzz/ and runs each for a bounded
# time (default 60 seconds each):
#
#   tools/fuzz.sh [seconds]
#
# Each target works on a corpus in build-fuzz/corpus/<target>, seeded from the
# committed tests/fuzz/corpus/<target>, which stays untouched. Any finding (a
# crash, a violated property, a leak, a sanitizer report, a timeout, running out
# of memory) makes the script exit non-zero; the input that caused it is left
# in build-fuzz/findings/<target>/ and replays with
# `build-fuzz/<target> build-fuzz/findings/<target>/<file>`.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
case $seconds in
  '' | *[!0-9]* | 0) echo "usage: tools/fuzz.sh [seconds per target, at least 1]" >&2; exit 2 ;;
esac

. tools/deps.sh
install_missing_packages clang-14 libclang-rt-14-dev

out=build-fuzz
jobs=$(nproc 2>/dev/null || echo 2)
# A build folder configured from another source tree cannot be reused.
if [ -f "$out/CMakeCache.txt" ] \
   && ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$(pwd -P)/tests/fuzz" "$out/CMakeCache.txt"; then
  rm -rf "$out/CMakeCache.txt" "$out/CMakeFiles"
fi
CXX=clang++-14 cmake -S tests/fuzz -B "$out" -G "Unix Makefiles" >/dev/null
cmake --build "$out" -j "$jobs"

# The targets make their scratch save states under TMPDIR. Memory-backed when
# the machine has it: every write ends with an fsync, which a disk makes slow.
scratch=$(mktemp -d /dev/shm/marlquill-fuzz.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

status=0
for target in load_fuzzer write_fuzzer; do
  corpus=$out/corpus/$target
  findings=$out/findings/$target
  log=$out/$target.log
  mkdir -p "$corpus"
  rm -rf "$findings"
  mkdir -p "$findings"
  cp tests/fuzz/corpus/$target/* "$corpus"/

  echo "== fuzzing $target for ${seconds}s"
  rc=0
  "$out/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -use_value_profile=1 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1 || rc=$?

  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  echo "$target: ${executions:-0} executions, corpus of $(find "$corpus" -type f | wc -l) inputs"
  if [ "$rc" -ne 0 ] || [ -z "$executions" ] \
     || grep -qE 'ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer)|runtime error:|property violated' "$log" \
     || [ -n "$(ls -A "$findings")" ]; then
    echo "$target: FINDING (exit status $rc); log in $log, inputs in $findings/" >&2
    grep -E -A 12 'property violated|ERROR: |runtime error:' "$log" | head -n 40 >&2 || true
    status=1
  fi
done

[ "$status" -eq 0 ] && echo "== fuzzing found nothing"
exit "$status"
