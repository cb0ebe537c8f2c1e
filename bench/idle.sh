#!/usr/bin/env bash
# Idle cost and memory: CPU used while Step 1 and Step 2 are shown, what
# still wakes the program, peak and resident memory, each beside the empty
# Qt window; and the Step 2 load as strace sees it. Starts a window manager.
# Prints its figures as NAME=VALUE lines for run.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/lib.sh
bench_prepare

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

# Step 1 with the default text mapped through a Wine prefix: once with the
# save state there in other case (each tick stats the literal text and the
# exact-case mapping, then walks the folders ignoring case), once with a
# prefix that has no save state (the walk stops at the first missing folder).
wine=$run/wine
rm -rf "$wine"
mkdir -p "$wine/found/dosdevices" "$wine/found/drive_c/Games/Emulator/GameBoy/Emulator1/Save" \
  "$wine/missing/dosdevices" "$wine/missing/drive_c" "$wine/elsewhere"
ln -s ../drive_c "$wine/found/dosdevices/c:"
ln -s ../drive_c "$wine/missing/dosdevices/c:"
cp "$fixture" "$wine/found/drive_c/Games/Emulator/GameBoy/Emulator1/Save/Gold.gs0"
wine_idle() { # prefix -> cpu% schedstat%
  (cd "$wine/elsewhere" && WINEPREFIX=$1 exec "$app") >/dev/null 2>&1 &
  local pid=$!; pids+=("$pid")
  wait_window "$pid" Marlquill >/dev/null
  sleep "$SETTLE"
  idle_cost "$pid"
  stop "$pid"
}
say "idle: Step 1 through a Wine prefix, save state found, ${IDLE_SECONDS} s"
read -r idle_wine idle_wine_ns < <(wine_idle "$wine/found")
say "idle: Step 1 through a Wine prefix, no save state, ${IDLE_SECONDS} s"
read -r idle_nowine idle_nowine_ns < <(wine_idle "$wine/missing")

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

report idle1 idle1_ns idle_wine idle_wine_ns idle_nowine idle_nowine_ns hwm_step1 windows_shown step2_opens step2_preads idle2 idle2_ns hwm_app anon_app file_app \
  stats_per_s idle_min idle_min_ns hwm_min anon_min file_min idle_tick idle_tick_ns hwm_label hwm_alone
