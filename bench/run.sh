#!/usr/bin/env bash
# Builds the program in Release and prints one Markdown table of figures:
# start-up time, idle CPU cost, peak memory, and the core's load and write
# (time and system calls), and the same program cross-built for Windows under
# wine64. Run by hand; it takes about five minutes. Progress
# goes to stderr, the table to stdout. Each measure is a script of its own
# (startup.sh, idle.sh, syscalls.sh, windows.sh) that also runs alone and prints its
# figures; this one prepares once, runs them in turn and composes the table.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/lib.sh
bench_prepare

# Assigned first, so that a failing measure stops the run.
figures=$(bench/startup.sh); eval "$figures"
figures=$(bench/idle.sh); eval "$figures"
figures=$(bench/syscalls.sh); eval "$figures"
figures=$(bench/windows.sh); eval "$figures"

# ---------------------------------------------------------------- table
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
| ↳ the default text through a Wine prefix, save state there in other case | $idle_wine % (schedstat $idle_wine_ns %) | | | < 1 % | $(lt "$idle_wine" 1) |
| ↳ the default text through a Wine prefix without the save state | $idle_nowine % (schedstat $idle_nowine_ns %) | | | < 1 % | $(lt "$idle_nowine" 1) |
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
| Windows: size of marlquill.exe (Release, static, stripped) | $(awk -v b="$exe_bytes" 'BEGIN {printf "%.0f KiB", b / 1024}') | | | < 1 MiB | $(lt "$exe_bytes" 1048576) |
| ↳ DLLs it imports (objdump -p) | $imports | | | Windows' own only | $imports_own |
| Windows: start-up under wine64, CreateProcess to Step 1 shown (median of $RUNS, Xvfb + openbox; fastest run) | $win_start_app ms ($win_fast_app) | $win_start_bare ms ($win_fast_bare) (bare Win32 window with one label) | $(ratio "$win_start_app" "$win_start_bare") | ≤ 1.10 | $(le "$(ratio "$win_start_app" "$win_start_bare")" 1.10) |
| ↳ yardstick: the bare window with the program's Common Controls 6 manifest (fastest run) | $win_start_app ms ($win_fast_app) | $win_start_bare6 ms ($win_fast_bare6) ($(ratio "$win_start_bare6" "$win_start_bare") × bare) | $(ratio "$win_start_app" "$win_start_bare6") | | |
| ↳ yardstick: that window with Step 1's 11 native controls, made with plain Win32 calls (fastest run) | $win_start_app ms ($win_fast_app) | $win_start_step1 ms ($win_fast_step1) ($(ratio "$win_start_step1" "$win_start_bare6") × the one with the manifest) | $(ratio "$win_start_app" "$win_start_step1") | | |
| Windows: peak working set (PeakWorkingSetSize), Step 1 shown 1 s (median of $RUNS) | $(mb "$win_peak_app") | $(mb "$win_peak_bare") (bare Win32 window with one label) | $(ratio "$win_peak_app" "$win_peak_bare") | ≤ 1.10 | $(le "$(ratio "$win_peak_app" "$win_peak_bare")" 1.10) |
| ↳ yardstick: the bare window with the program's Common Controls 6 manifest | $(mb "$win_peak_app") | $(mb "$win_peak_bare6") ($(ratio "$win_peak_bare6" "$win_peak_bare") × bare) | $(ratio "$win_peak_app" "$win_peak_bare6") | | |
| Windows: idle CPU, Step 1 shown ${IDLE_SECONDS} s (% of one core, program and Wine server, schedstat; ticks; median of $IDLE_ROUNDS rounds in turn) | $win_idle_sum % = $win_idle_app_ns + wineserver $win_idle_app_server_ns ($win_idle_app + $win_idle_app_server) | $win_idle_bare_sum % = $win_idle_bare_ns + wineserver $win_idle_bare_server_ns ($win_idle_bare + $win_idle_bare_server) (bare window, focused edit, 10 ms timer) | $(ratio "$win_idle_sum" "$win_idle_bare_sum") | ≤ 1.2 | $(le "$(ratio "$win_idle_sum" "$win_idle_bare_sum")" 1.2) |
EOF
[ "$runs_ok" = yes ] || say "warning: some start-up runs did not map a window (see $run/startup)"
[ "$win_runs_ok" = yes ] || say "warning: some Windows start-up runs showed no window (see $run/windows)"
