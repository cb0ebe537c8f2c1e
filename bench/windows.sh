#!/usr/bin/env bash
# Windows: the program and bench/win32's programs cross-built in Release
# (tools/build-windows.sh) and run under wine64 on the bench's X server with openbox. Measures the exe's
# size and the DLLs it imports; start-up (CreateProcess to the first window
# shown) and peak working set, each beside a bare Win32 window with one
# label started the same way, by bench/win32's winlaunch.exe inside Wine,
# beside the same window with the program's Common Controls 6 manifest, and
# (start-up) beside that window with Step 1's eleven native controls;
# and Step 1's idle CPU beside a bare window with a focused edit and a 10 ms
# timer, from /proc like the Linux rows, with the Wine server's share, in
# IDLE_ROUNDS rounds taken in turn.
# Prints its figures as NAME=VALUE lines for run.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/lib.sh
bench_prepare
. tools/wine.sh

wb=$B/windows
say "building the Windows program and the bench's programs (Release) into $wb/"
MARLQUILL_JOBS=$jobs tools/build-windows.sh "$wb" -DCMAKE_BUILD_TYPE=Release -DMARLQUILL_BUILD_TESTS=OFF \
  -DMARLQUILL_BUILD_BENCH=ON >/dev/null

exe=$wb/bin/marlquill.exe
exe_bytes=$(stat -c %s "$exe")
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -f | paste -sd ' ')
# Every Windows has these; anything else would have to travel with the exe.
foreign=""
for dll in $imports; do
  case ${dll,,} in
    kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | comdlg32.dll | shell32.dll | msvcrt.dll) ;;
    *) foreign+="$dll " ;;
  esac
done
imports_own=$([ -z "$foreign" ] && echo yes || echo no)

loader=$(wine_setting "$wb" MARLQUILL_WINE64)
prefix=$(wine_setting "$wb" MARLQUILL_WINEPREFIX)
[ -n "$loader" ] || { say "no wine64 found"; exit 1; }
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
bare=$(windows_path "$root/$wb/bin/bare.exe")
bare6=$(windows_path "$root/$wb/bin/bare_controls6.exe")
winlaunch=$root/$wb/bin/winlaunch.exe
program=$(windows_path "$root/$exe")
# Step 1's default text names this file under the prefix's drive C:, so Next
# is enabled and every tick finds the file, as in the Linux rows.
mkdir -p "$prefix/drive_c/games/emulator/gameboy/emulator1/save"
cp "$fixture" "$prefix/drive_c/games/emulator/gameboy/emulator1/save/gold.gs0"

# Without a window manager Wine waits about 2 s at every hide.
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
# One Wine server for the whole measure, in the foreground so that its CPU
# time can be read; each program then starts as on a desktop where Wine
# already runs. A server left by the build would hold the prefix.
wine_stop_server "$wb"
wine_env "$wb" "$(wine_server_of "$wb")" --wait 2>/dev/null || true
WINEPREFIX=$prefix "$(wine_server_of "$wb")" --foreground --persistent </dev/null >/dev/null 2>&1 &
server_pid=$!; pids+=("$server_pid")
sleep 0.5
wine_env "$wb" "$loader" cmd.exe /c exit </dev/null >/dev/null 2>&1
wine() { wine_env "$wb" "$loader" "$@" </dev/null 2>/dev/null | tr -d '\r'; }

say "Windows start-up and memory: $RUNS runs of each program under wine64"
launch() { wine "$winlaunch" --settle 1 -- "$@"; }
launch "$bare" >/dev/null || true
launch "$bare6" >/dev/null || true
launch "$bare6" --step1 >/dev/null || true
launch "$program" >/dev/null || true
: > "$run/windows"
for _ in $(seq "$RUNS"); do
  echo "bare $(launch "$bare")" >> "$run/windows"
  echo "bare6 $(launch "$bare6")" >> "$run/windows"
  echo "step1 $(launch "$bare6" --step1)" >> "$run/windows"
  echo "marlquill $(launch "$program")" >> "$run/windows"
done
# Lines of $run/windows: program, ms to the first window shown, peak KiB.
column() { awk -v k="$1" -v c="$2" '$1 == k && NF == 3 {print $c}' "$run/windows"; }
win_start_bare=$(column bare 2 | median | xargs printf '%.0f')
win_start_app=$(column marlquill 2 | median | xargs printf '%.0f')
win_fast_bare=$(column bare 2 | sort -n | head -n 1 | xargs printf '%.0f')
win_fast_app=$(column marlquill 2 | sort -n | head -n 1 | xargs printf '%.0f')
win_peak_bare=$(column bare 3 | median)
win_start_bare6=$(column bare6 2 | median | xargs printf '%.0f')
win_fast_bare6=$(column bare6 2 | sort -n | head -n 1 | xargs printf '%.0f')
win_peak_bare6=$(column bare6 3 | median)
win_start_step1=$(column step1 2 | median | xargs printf '%.0f')
win_fast_step1=$(column step1 2 | sort -n | head -n 1 | xargs printf '%.0f')
win_peak_app=$(column marlquill 3 | median)
win_runs_ok=$(awk -v n="$RUNS" '{c[$1] += (NF == 3)} END {for (k in c) if (c[k] != n) bad = 1; print bad ? "no" : "yes"}' "$run/windows")

# Idle: the program's own process and the Wine server, which every message
# and timer tick of a Wine program goes through.
win_idle() { # program [arguments] -> "program% program-ns% server% server-ns%" (/proc stat ticks, schedstat)
  WINEPREFIX=$prefix WINEDEBUG=-all "$loader" "$@" </dev/null >/dev/null 2>&1 &
  local pid=$! program_cost server_cost
  pids+=("$pid")
  for _ in $(seq 200); do
    [ -n "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)" ] && break
    sleep 0.05
  done
  sleep "$SETTLE"
  idle_cost "$server_pid" > "$run/windows-server-idle" &
  local server_reader=$!
  program_cost=$(idle_cost "$pid")
  wait "$server_reader"
  server_cost=$(cat "$run/windows-server-idle")
  stop "$pid"
  echo "$program_cost $server_cost"
}
# Rounds taken in turn, so that what else the machine and the Wine server do
# falls on both alike; each figure is the median of its rounds.
: > "$run/windows-idle"
for round in $(seq "$IDLE_ROUNDS"); do
  say "Windows idle, round $round of $IDLE_ROUNDS: Step 1, then the bare window with a focused edit and a 10 ms timer, ${IDLE_SECONDS} s each"
  echo "marlquill $(win_idle "$program")" >> "$run/windows-idle"
  echo "bare $(win_idle "$bare" --edit-timer)" >> "$run/windows-idle"
done
# Lines of $run/windows-idle: program, then its ticks %, schedstat %, and the
# server's ticks % and schedstat %.
idle_median() { awk -v k="$1" -v c="$2" '$1 == k {print $c}' "$run/windows-idle" | median | xargs printf '%.2f'; }
win_idle_app=$(idle_median marlquill 2); win_idle_app_ns=$(idle_median marlquill 3)
win_idle_app_server=$(idle_median marlquill 4); win_idle_app_server_ns=$(idle_median marlquill 5)
win_idle_bare=$(idle_median bare 2); win_idle_bare_ns=$(idle_median bare 3)
win_idle_bare_server=$(idle_median bare 4); win_idle_bare_server_ns=$(idle_median bare 5)
# Program and server together, from schedstat, which counts every nanosecond:
# the median of the rounds' sums.
idle_sum() { awk -v k="$1" '$1 == k {printf "%.2f\n", $3 + $5}' "$run/windows-idle" | median | xargs printf '%.2f'; }
win_idle_sum=$(idle_sum marlquill)
win_idle_bare_sum=$(idle_sum bare)

stop "$server_pid"
report exe_bytes imports foreign imports_own win_start_bare win_start_app win_fast_bare win_fast_app \
  win_peak_bare win_peak_app win_start_bare6 win_fast_bare6 win_peak_bare6 win_start_step1 win_fast_step1 win_runs_ok \
  win_idle_app win_idle_app_ns win_idle_app_server win_idle_app_server_ns win_idle_bare win_idle_bare_ns \
  win_idle_bare_server win_idle_bare_server_ns win_idle_sum win_idle_bare_sum
