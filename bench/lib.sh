# Shared by the bench's measure scripts: settings, the build, the fixture,
# the virtual display, and helpers for processes, windows and figures.
# Sourced from the top of the source tree; the table goes to stdout,
# progress to stderr.

B=build-bench
RUNS=10          # start-up runs per program
IDLE_SECONDS=10  # length of each idle measurement
IDLE_ROUNDS=3    # Windows: rounds of the program's and the bare window's idle, taken in turn
SETTLE=2         # seconds a window is left alone before its idle cost is measured
cores=$(nproc 2>/dev/null || echo 2)
jobs=${MARLQUILL_JOBS:-$cores}  # parallel build jobs, as tools/build-windows.sh takes them
say() { echo "bench: $*" >&2; }

root=$PWD
run=$B/run
app=$root/$B/linux/bin/marlquill
minimal=$root/$B/linux/bin/minimal
step1alone=$root/$B/linux/bin/step1alone
maplaunch=$root/$B/linux/bin/maplaunch
corebench=$root/$B/linux/bin/corebench
savestate=$root/$B/linux/bin/save_state_tool
fixture=$run/full.gs0
# The program opens this default path (a file name with backslashes) when
# started in $run/app, so Next is enabled at once.
default_path='c:\games\emulator\gameboy\emulator1\save\gold.gs0'

# Builds everything in Release into $B/, makes the fixture and starts the
# display, once: a measure script run by run.sh finds it done.
bench_prepare() {
  [ -n "${MARLQUILL_BENCH_PREPARED:-}" ] && return 0
  . tools/deps.sh
  install_missing_packages strace xvfb xdotool x11-utils openbox libxcb1-dev imagemagick

  say "building the program and the bench's programs (Release) into $B/linux/"
  cmake -S . -B "$B/linux" -DCMAKE_BUILD_TYPE=Release -DMARLQUILL_BUILD_TESTS=OFF -DMARLQUILL_BUILD_BENCH=ON >/dev/null
  cmake --build "$B/linux" -j "$jobs" >/dev/null

  awk -v n="$cores" '$1 > n / 2 {exit 1}' /proc/loadavg ||
    say "warning: load average $(cut -d' ' -f1 /proc/loadavg) on $cores cores; other work will skew the figures"

  rm -rf "$run"
  mkdir -p "$run/app" "$run/xdg"
  chmod 700 "$run/xdg"
  # Both counts at 255, the main list running over the ball list; the tool
  # describes its bytes.
  "$savestate" fixture bench "$fixture"
  cp "$fixture" "$run/app/$default_path"

  # -noreset: no server reset between two programs, which would refuse the
  # next one's connection for a moment.
  Xvfb -displayfd 5 -noreset -screen 0 1024x768x24 -nolisten tcp 5>"$run/display" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$run/display" ] && break; sleep 0.05; done
  export DISPLAY=:$(head -n 1 "$run/display")
  export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$root/$run/xdg
  unset WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR 2>/dev/null || true
  xdpyinfo >/dev/null
  export MARLQUILL_BENCH_PREPARED=1
}

# Prints NAME=VALUE lines, quoted for eval, of the named variables: how a
# measure script hands its figures to run.sh.
report() {
  local name
  for name in "$@"; do printf '%s=%q\n' "$name" "${!name}"; done
}

# ---------------------------------------------------------------- processes
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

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

# ---------------------------------------------------------------- windows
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

# ---------------------------------------------------------------- figures
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
le() { awk -v a="$1" -v b="$2" 'BEGIN {print (a <= b) ? "yes" : "**no**"}'; }
lt() { awk -v a="$1" -v b="$2" 'BEGIN {print (a < b) ? "yes" : "**no**"}'; }
mb() { awk -v k="$1" 'BEGIN {printf "%.1f MiB", k / 1024}'; }
calls() { set -- $1; echo "open $1, fstat $2, pread $3, pwrite $4, fsync $5, close $6, other $7"; }
same() { [ "$1" = "$2" ] && echo yes || echo "**no**"; }
