#!/usr/bin/env bash
# Start-up: wall and CPU time from exec to the first window mapped, for the
# program, the empty Qt window and two diagnostic variants. Prints its
# figures as NAME=VALUE lines for run.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/lib.sh
bench_prepare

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

report start_min start_app start_label start_alone fast_min fast_app fast_label fast_alone \
  cpu_min cpu_app cpu_label cpu_alone runs_ok
