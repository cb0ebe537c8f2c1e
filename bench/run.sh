#!/usr/bin/env bash
# Builds the program in Release and prints one Markdown table of figures:
# start-up time, idle CPU cost, peak memory, and the core's load and write
# (time and system calls). Run by hand; it takes a minute and a half. Progress
# goes to stderr, the table to stdout.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
install_missing_packages strace xvfb xdotool x11-utils openbox libxcb1-dev imagemagick

B=build-bench
RUNS=10          # start-up runs per program
IDLE_SECONDS=10  # length of each idle measurement
SETTLE=2         # seconds a window is left alone before its idle cost is measured
jobs=$(nproc 2>/dev/null || echo 2)
say() { echo "bench: $*" >&2; }

# ---------------------------------------------------------------- build
say "building (Release) into $B/"
cmake -S . -B "$B/app" -DCMAKE_BUILD_TYPE=Release -DMARLQUILL_BUILD_TESTS=OFF >/dev/null
cmake --build "$B/app" -j "$jobs" --target marlquill >/dev/null
cmake -S bench -B "$B/tools" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$B/tools" -j "$jobs" >/dev/null
cmake -S bench/minimal -B "$B/minimal" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$B/minimal" -j "$jobs" >/dev/null

root=$PWD
awk -v n="$jobs" '$1 > n / 2 {exit 1}' /proc/loadavg ||
  say "warning: load average $(cut -d' ' -f1 /proc/loadavg) on $jobs cores; other work will skew the figures"
app=$root/$B/app/bin/marlquill
minimal=$root/$B/minimal/minimal
step1alone=$root/$B/tools/bin/step1alone
maplaunch=$root/$B/tools/bin/maplaunch
corebench=$root/$B/tools/bin/corebench

run=$B/run
rm -rf "$run"
mkdir -p "$run/app" "$run/xdg"
chmod 700 "$run/xdg"

# ---------------------------------------------------------------- fixture
# A save state with both counts at 255. Main entries (from 0x36D8) are
# Potion x1; the main list's 35th code byte is the ball count (0x371C), so
# that entry holds code 255 (the empty name), which writing keeps, and the
# ball count read back while writing is 255 again. Ball entries (from 0x371D)
# then read as Master Ball x18. The ball list ends at 0x371D + 510 = 14619,
# past 14600 bytes, so the file is 16384 bytes long.
MAIN_COUNT=$((0x36D7)) MAIN_ENTRIES=$((0x36D8)) BALL_COUNT=$((0x371C)) BALL_ENTRIES=$((0x371D))
fixture=$run/full.gs0
head -c 16384 /dev/zero > "$fixture"
poke() { printf "$2" | dd of="$fixture" bs=1 seek="$1" conv=notrunc status=none; }
poke "$MAIN_ENTRIES" "$(printf '\\x12\\x01%.0s' $(seq 560))"
poke "$MAIN_COUNT" '\xff'
poke "$BALL_COUNT" '\xff'
# The program opens this default path (a file name with backslashes) when
# started in $run/app, so Next is enabled at once.
default_path='c:\games\emulator\gameboy\emulator1\save\gold.gs0'
cp "$fixture" "$run/app/$default_path"

# ---------------------------------------------------------------- helpers
median() { sort -n | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# CPU time of a process in clock ticks (utime + stime of /proc/<pid>/stat,
# all threads), and in nanoseconds (run time of every thread from schedstat).
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f\n", s}'; }
now() { date +%s.%N; }
hwm_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status"; }
# What the resident pages are now: "<anonymous kB> <file-backed kB>" (mostly
# the shared libraries' code).
rss_split() { awk '/^RssAnon:/ {a = $2} /^RssFile:/ {f = $2} END {print a, f}' "/proc/$1/status"; }
tck=$(getconf CLK_TCK)
# Prints "<percent from stat> <percent from schedstat>" of one core over IDLE_SECONDS.
idle_cost() {
  local pid=$1 t0 t1 c0 c1 n0 n1
  c0=$(cpu_ticks "$pid"); n0=$(cpu_ns "$pid"); t0=$(now)
  sleep "$IDLE_SECONDS"
  c1=$(cpu_ticks "$pid"); n1=$(cpu_ns "$pid"); t1=$(now)
  awk -v c="$((c1 - c0))" -v n="$(awk -v a="$n0" -v b="$n1" 'BEGIN {print b - a}')" -v t0="$t0" -v t1="$t1" -v hz="$tck" \
    'BEGIN {w = t1 - t0; printf "%.2f %.2f\n", 100 * c / hz / w, 100 * n / 1e9 / w}'
}
visible() { xdotool search --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null || true; }
wait_window() { # pid title -> the id of its one visible window
  local w i
  for i in $(seq 200); do
    w=$(visible "$1" "$2")
    [ -n "$w" ] && { echo "$w" | head -n 1; return 0; }
    sleep 0.05
  done
  say "no window \"$2\" of process $1"; return 1
}

pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

# ---------------------------------------------------------------- display
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$run/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$run/display" ] && break; sleep 0.05; done
export DISPLAY=:$(head -n 1 "$run/display")
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$root/$run/xdg
unset WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR 2>/dev/null || true
xdpyinfo >/dev/null

# ---------------------------------------------------------------- start-up
# No window manager yet: maplaunch sees the MapNotify of a top-level window
# only while it is a child of the root. The programs take turns, from the
# same working folder, after one warm-up run each (font and file caches).
say "start-up: $RUNS runs of each program"
launch() { (cd "$run/app" && "$maplaunch" --title "$1" -- "${@:2}" 2>/dev/null); }
launch Minimal "$minimal" >/dev/null || true; launch Minimal "$minimal" --label >/dev/null || true
launch Marlquill "$step1alone" >/dev/null || true; launch Marlquill "$app" >/dev/null || true
: > "$run/startup"
for _ in $(seq "$RUNS"); do
  echo "minimal $(launch Minimal "$minimal")" >> "$run/startup"
  echo "marlquill $(launch Marlquill "$app")" >> "$run/startup"
  echo "label $(launch Minimal "$minimal" --label)" >> "$run/startup"
  echo "step1alone $(launch Marlquill "$step1alone")" >> "$run/startup"
done
# Lines of $run/startup: program, wall ms, CPU ms.
startup() { awk -v k="$1" '$1 == k && NF == 3 {print $2}' "$run/startup" | median | xargs printf '%.1f'; }
fastest() { awk -v k="$1" '$1 == k && NF == 3 {print $2}' "$run/startup" | sort -n | head -n 1 | xargs printf '%.1f'; }
startcpu() { awk -v k="$1" '$1 == k && NF == 3 {print $3}' "$run/startup" | median | xargs printf '%.1f'; }
start_min=$(startup minimal); start_app=$(startup marlquill)
start_label=$(startup label); start_alone=$(startup step1alone)
fast_min=$(fastest minimal); fast_app=$(fastest marlquill)
fast_label=$(fastest label); fast_alone=$(fastest step1alone)
cpu_min=$(startcpu minimal); cpu_app=$(startcpu marlquill)
cpu_label=$(startcpu label); cpu_alone=$(startcpu step1alone)
runs_ok=$(awk -v n="$RUNS" '{c[$1] += (NF == 3)} END {for (k in c) if (c[k] != n) bad = 1; print bad ? "no" : "yes"}' "$run/startup")

# ---------------------------------------------------------------- idle and memory
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

say "idle: Step 1 for ${IDLE_SECONDS} s"
(cd "$run/app" && exec "$app") >/dev/null 2>&1 &
app_pid=$!; pids+=("$app_pid")
step1=$(wait_window "$app_pid" Marlquill)
sleep "$SETTLE"
read -r idle1 idle1_ns < <(idle_cost "$app_pid")
hwm_step1=$(hwm_kb "$app_pid")

# Next, at the centre of Button1 (438,312 75x23). strace watches the load,
# so that the table can show that Step 2 really read the lists.
strace -f -p "$app_pid" -e trace=openat,pread64 -o "$run/step2.trace" 2>/dev/null &
strace_pid=$!
sleep 1
xdotool mousemove --window "$step1" 475 323 click 1
step2=""
for _ in $(seq 100); do
  w=$(visible "$app_pid" Marlquill)
  if [ -n "$w" ] && [ "$w" != "$step1" ]; then step2=$w; break; fi
  sleep 0.05
done
sleep "$SETTLE"
stop "$strace_pid"
[ -n "$step2" ] || { say "Step 2 did not appear"; exit 1; }
windows_shown=$(visible "$app_pid" Marlquill | wc -l)
step2_opens=$(grep -c 'openat(.*gold\.gs0' "$run/step2.trace" || true)
step2_preads=$(grep -c 'pread64(' "$run/step2.trace" || true)
import -window "$step2" "$run/step2.png" 2>/dev/null || true
say "idle: Step 2 for ${IDLE_SECONDS} s"
read -r idle2 idle2_ns < <(idle_cost "$app_pid")
hwm_app=$(hwm_kb "$app_pid")
read -r anon_app file_app < <(rss_split "$app_pid")
# What still wakes the program while Step 2 is shown: Step 1's timer tests
# the path with stat() at every tick, also while Step 1 is hidden.
strace -f -p "$app_pid" -e trace=stat,newfstatat,statx -o "$run/step2-stat.trace" 2>/dev/null &
strace_pid=$!
sleep 4
stop "$strace_pid"
stats_per_s=$(awk '/gold\.gs0/ && !/resumed/ {n++} END {printf "%.0f", n / 4}' "$run/step2-stat.trace")
stop "$app_pid"

say "idle and memory: minimal program"
(cd "$run/app" && exec "$minimal") >/dev/null 2>&1 &
min_pid=$!; pids+=("$min_pid")
wait_window "$min_pid" Minimal >/dev/null
sleep "$SETTLE"
read -r idle_min idle_min_ns < <(idle_cost "$min_pid")
hwm_min=$(hwm_kb "$min_pid")
read -r anon_min file_min < <(rss_split "$min_pid")
stop "$min_pid"

(cd "$run/app" && exec "$minimal" --tick) >/dev/null 2>&1 &
tick_pid=$!; pids+=("$tick_pid")
wait_window "$tick_pid" Minimal >/dev/null
sleep "$SETTLE"
read -r idle_tick idle_tick_ns < <(idle_cost "$tick_pid")
stop "$tick_pid"

(cd "$run/app" && exec "$minimal" --label) >/dev/null 2>&1 &
label_pid=$!; pids+=("$label_pid")
wait_window "$label_pid" Minimal >/dev/null
sleep 2
hwm_label=$(hwm_kb "$label_pid")
stop "$label_pid"

(cd "$run/app" && exec "$step1alone") >/dev/null 2>&1 &
alone_pid=$!; pids+=("$alone_pid")
wait_window "$alone_pid" Marlquill >/dev/null
sleep 2
hwm_alone=$(hwm_kb "$alone_pid")
stop "$alone_pid"

# ---------------------------------------------------------------- core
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

# The expected calls, worked out from the fixture's bytes: a load reads each
# count and then code and quantity of every entry; a write reads each count
# and the current code of every entry from the file as overlaid with the
# writes planned before it (a main list of 255 entries covers the ball count
# and the codes of the first ball entries), then writes code and quantity of
# every entry, plus 3 money bytes if asked.
read -r exp_load_reads exp_write_reads exp_writes < <(
  od -An -v -tu1 -w1 "$fixture" | awk -v mc="$MAIN_COUNT" -v me="$MAIN_ENTRIES" -v bc="$BALL_COUNT" -v be="$BALL_ENTRIES" '
    { b[NR - 1] = $1 + 0 }
    function rd(off) { if (off in plan) return plan[off]; reads++; return b[off] }
    function list(count_at, entries_at,   n, i, code) {
      n = rd(count_at)
      for (i = 0; i < n; i++) {
        code = rd(entries_at + 2 * i)  # the code read is the code kept
        plan[entries_at + 2 * i] = code
        plan[entries_at + 2 * i + 1] = b[entries_at + 2 * i + 1]
        writes += 2
      }
    }
    END {
      load = 1 + 2 * b[mc] + 1 + 2 * b[bc]
      list(mc, me); list(bc, be)
      print load, reads, writes
    }')
expect_load="1 1 $exp_load_reads 0 0 1 0"
expect_write="1 1 $exp_write_reads $exp_writes 1 1 0"
expect_money="1 1 $exp_write_reads $((exp_writes + 3)) 1 1 0"

# ---------------------------------------------------------------- table
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
le() { awk -v a="$1" -v b="$2" 'BEGIN {print (a <= b) ? "yes" : "**no**"}'; }
lt() { awk -v a="$1" -v b="$2" 'BEGIN {print (a < b) ? "yes" : "**no**"}'; }
mb() { awk -v k="$1" 'BEGIN {printf "%.1f MiB", k / 1024}'; }
calls() { set -- $1; echo "open $1, fstat $2, pread $3, pwrite $4, fsync $5, close $6, other $7"; }
same() { [ "$1" = "$2" ] && echo yes || echo "**no**"; }

r_start=$(ratio "$start_app" "$start_min")
r_mem=$(ratio "$hwm_app" "$hwm_min")
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
qt=$(dpkg-query -W -f='${Version}' libqt6widgets6 2>/dev/null || echo unknown)

cat <<EOF
## Marlquill bench

$(date -u '+%Y-%m-%d %H:%M UTC') · ${cpu:-unknown CPU}, $(nproc) cores · Qt $qt · Linux $(uname -r) · load average before the run: $(cut -d' ' -f1-3 /proc/loadavg)

| Measure | Marlquill | Reference | Ratio (Marlquill ÷ Reference) | Goal | Met |
|---|---|---|---|---|---|
| Start-up, exec to Step 1 mapped (median of $RUNS, Xvfb; fastest run) | $start_app ms ($fast_app) | $start_min ms ($fast_min) (empty window) | $r_start | ≤ 1.15 | $(le "$r_start" 1.15) |
| ↳ yardstick: the empty window with one label | $start_app ms ($fast_app) | $start_label ms ($fast_label) ($(ratio "$start_label" "$start_min") × empty) | $(ratio "$start_app" "$start_label") | | |
| ↳ diagnosis: Step 1 window alone, Steps 2–5 not created | $start_alone ms ($fast_alone) | $start_min ms ($fast_min) (empty window) | $(ratio "$start_alone" "$start_min") | | |
| Start-up, CPU time used by then (median of $RUNS) | $cpu_app ms | $cpu_min ms (empty window) | $(ratio "$cpu_app" "$cpu_min") | | |
| ↳ yardstick: the empty window with one label | $cpu_app ms | $cpu_label ms | $(ratio "$cpu_app" "$cpu_label") | | |
| ↳ diagnosis: Step 1 window alone, Steps 2–5 not created | $cpu_alone ms | $cpu_min ms (empty window) | $(ratio "$cpu_alone" "$cpu_min") | | |
| Idle CPU, Step 1 shown ${IDLE_SECONDS} s (% of one core) | $idle1 % (schedstat $idle1_ns %) | $idle_min % (schedstat $idle_min_ns %) | | < 1 % | $(lt "$idle1" 1) |
| Idle CPU, Step 2 shown ${IDLE_SECONDS} s (% of one core) | $idle2 % (schedstat $idle2_ns %); still $stats_per_s stat()/s of the path | | | < 1 % | $(lt "$idle2" 1) |
| ↳ yardstick: the empty window with a 10 ms timer and an empty handler | | $idle_tick % (schedstat $idle_tick_ns %) | | | |
| Peak resident size (VmHWM), Step 2 loaded | $(mb "$hwm_app") (Step 1: $(mb "$hwm_step1")) | $(mb "$hwm_min") (empty window) | $r_mem | ≤ 1.2 | $(le "$r_mem" 1.2) |
| ↳ of which now resident: anonymous, file-backed (libraries, fonts) | $(mb "$anon_app"), $(mb "$file_app") | $(mb "$anon_min"), $(mb "$file_min") | | | |
| ↳ yardstick: the empty window with one label | $(mb "$hwm_app") | $(mb "$hwm_label") ($(ratio "$hwm_label" "$hwm_min") × empty) | $(ratio "$hwm_app" "$hwm_label") | | |
| ↳ diagnosis: Step 1 window alone, Steps 2–5 not created | $(mb "$hwm_alone") | $(mb "$hwm_min") (empty window) | $(ratio "$hwm_alone" "$hwm_min") | | |
| Step 2 load seen by strace (255 + 255 entries) | $step2_opens open, $step2_preads pread; $windows_shown window shown | 1 open, $exp_load_reads pread; 1 window | | as expected | $(same "$step2_opens $step2_preads $windows_shown" "1 $exp_load_reads 1") |
| Core load, counts $core_main/$core_balls (median of 201) | $load_us µs | | | | |
| Core write, counts $core_main/$core_balls, unchanged lists (median of 51) | $write_us µs | | | | |
| System calls of a load | $(calls "$got_load") | $(calls "$expect_load") | | exact | $(same "$got_load" "$expect_load") |
| System calls of a write | $(calls "$got_write") | $(calls "$expect_write") | | exact | $(same "$got_write" "$expect_write") |
| System calls of a write with Max Out Money | $(calls "$got_money") | $(calls "$expect_money") | | exact | $(same "$got_money" "$expect_money") |
EOF
[ "$runs_ok" = yes ] || say "warning: some start-up runs did not map a window (see $run/startup)"
