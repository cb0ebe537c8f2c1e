#!/usr/bin/env bash
# The core's load and write: their time, and the system calls each makes on
# the file beside the calls that the tests' byte-by-byte model expects.
# Needs no display. Prints its figures as NAME=VALUE lines for run.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/lib.sh
bench_prepare

say "core: timing and system calls"
cp "$fixture" "$run/core.gs0"
read -r core_main core_balls load_us write_us < <("$corebench" time "$run/core.gs0" 201 51)

# The system calls one operation makes on the file: opens naming it, then
# every call on the descriptor it got, up to and including its close.
count_calls() { # trace path -> "opens fstat pread pwrite fsync close other"
  awk -v path="\"$2\"" '
    function name_fd(line) {
      sub(/^[0-9]+ +/, "", line)
      if (!match(line, /^[a-z0-9_]+\([0-9]+[,)]/)) return ""
      return substr(line, 1, RLENGTH - 1)
    }
    /(open|openat|creat)\(/ && index($0, path) {
      opens++
      if (!on && match($0, /= [0-9]+$/)) { fd = substr($0, RSTART + 2) + 0; on = 1 }
      next
    }
    on {
      s = name_fd($0); if (s == "") next
      split(s, p, "("); if (p[2] + 0 != fd) next
      n = p[1]
      if (n == "fstat" || n == "newfstatat") c["fstat"]++
      else if (n == "pread64" || n == "pwrite64" || n == "fsync" || n == "close") c[n]++
      else c["other"]++
      if (n == "close") on = 0
    }
    END { printf "%d %d %d %d %d %d %d\n", opens, c["fstat"], c["pread64"], c["pwrite64"], c["fsync"], c["close"], c["other"] }
  ' "$1"
}
trace_op() { # mode -> counts; the lists for a write come from a copy
  cp "$fixture" "$run/traced.gs0"; cp "$fixture" "$run/lists.gs0"
  case $1 in
    load) strace -f -o "$run/core-$1.trace" -e trace=%file,%desc "$corebench" load "$run/traced.gs0" >/dev/null ;;
    write) strace -f -o "$run/core-$1.trace" -e trace=%file,%desc "$corebench" write "$run/lists.gs0" "$run/traced.gs0" >/dev/null ;;
    money) strace -f -o "$run/core-$1.trace" -e trace=%file,%desc "$corebench" write "$run/lists.gs0" "$run/traced.gs0" money >/dev/null ;;
  esac
  count_calls "$run/core-$1.trace" "$run/traced.gs0"
}
got_load=$(trace_op load); got_write=$(trace_op write); got_money=$(trace_op money)

# Each operation opens the file once, checks it with one fstat and closes it;
# a write ends with one fsync. The byte reads and writes between come from
# the model: a write first reads again every byte the load read, to see that
# the file is still the one loaded, then reads from the file only the bytes
# it has not written itself, and writes 3 money bytes more when asked.
read -r exp_load_reads exp_write_reads exp_writes < <("$savestate" expect-calls "$fixture")
expect_load="1 1 $exp_load_reads 0 0 1 0"
expect_write="1 1 $exp_write_reads $exp_writes 1 1 0"
expect_money="1 1 $exp_write_reads $((exp_writes + 3)) 1 1 0"

report core_main core_balls load_us write_us got_load got_write got_money exp_load_reads \
  expect_load expect_write expect_money
