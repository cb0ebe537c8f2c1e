#!/usr/bin/env bash
# Walks through every window of marlquill.exe under Wine on a virtual display
# with openbox, as a user would (xdotool's clicks and keys), on a save state
# built here, and saves a picture of each window into DIR/screenshots/
# (wine-*.png): Step 1, Step 2 on each of its tabs, Change Ball, Change Item, the
# message dialog, the error box, the question box and Step 3.
#
#   tools/wine-screenshots.sh [DIR]   DIR: the cross-build (default build-windows)
#
# Cross-builds first when DIR has no marlquill.exe. The walk runs in a Wine
# prefix of its own (DIR/wine-screenshots), so that it leaves the tests'
# prefix alone. Needs Xvfb, openbox, xdotool, imagemagick and wine64.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
install_missing_packages
. tools/xservers.sh
. tools/wine.sh
dir=${1:-build-windows}
[ -x "$dir/bin/marlquill.exe" ] || tools/build-windows.sh "$dir"
dir=$(cd "$dir" && pwd)
wine=$(wine_setting "$dir" MARLQUILL_WINE64)
[ -n "$wine" ] || { echo "wine-screenshots: no wine64 in $dir's configuration" >&2; exit 1; }
export WINEPREFIX=$dir/wine-screenshots WINEDEBUG=-all
wineserver=$(dirname "$wine")/wineserver
out=$dir/screenshots
mkdir -p "$out" "$WINEPREFIX"
work=$(mktemp -d)
program=
finish() {
  [ -z "$program" ] || kill "$program" 2>/dev/null || true
  "$wineserver" -k 2>/dev/null || true
  stop_x_servers
  rm -rf "$work"
}
trap finish EXIT

start_x_server screenshots openbox 800x600
export DISPLAY=$X_DISPLAY
[ -f "$WINEPREFIX/system.reg" ] || WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot --init
eval "$("$wine" "$dir/bin/save_state_tool.exe" layout | tr -d '\r')"

# A save state with two main items (Potion x5, Antidote x2) and two balls
# (Master Ball x3, Poke Ball x10), in the drive Wine maps to the root.
save=$work/gold.gs0
windows_save="Z:${save//\//\\}"
"$wine" "$dir/bin/save_state_tool.exe" fixture screenshots "$windows_save"

window() { xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1; }
# Clicks at a point of a window's client area (its pixels at 96 dpi).
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.4; }
double_click() { xdotool mousemove --window "$1" "$2" "$3" click --repeat 2 --delay 80 1; sleep 0.6; }
# A Win32 edit does not select all on Ctrl+A: Home, then Shift+End.
type_text() { xdotool key Home shift+End BackSpace; xdotool type --delay 30 "$1"; sleep 0.3; }
# A picture of one window with its frame.
shot() {
  sleep 0.6
  save_window_picture "$out/$1.png" "$2"
  echo "saved $out/$1.png"
}
# A box with the program's caption that comes up over the window $1.
box() {
  local found
  for _ in $(seq 50); do
    found=$(xdotool search --onlyvisible --name '^Marlquill$' | grep -vx "$1" | head -n 1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  echo "wine-screenshots: no box came up" >&2
  return 1
}

"$wine" "$dir/bin/marlquill.exe" "$windows_save" >/dev/null 2>&1 &
program=$!

step1=$(window Marlquill)
sleep 1
shot wine-step1 "$step1"

click "$step1" 475 323                      # Next
step2=$(window Marlquill)
sleep 0.5
click "$step2" 175 156                      # the first ball
shot wine-step2 "$step2"                 # as it opens: the balls

double_click "$step2" 175 156
ball=$(window "Change Ball")
click "$ball" 200 58
type_text "Great Ball"
click "$ball" 318 91                        # <-- Max
shot wine-change-ball "$ball"
click "$ball" 334 122                       # Save Now!

click "$step2" 95 95                        # the "Main Items" tab
click "$step2" 175 156                      # the first main item
shot wine-step2-main-items "$step2"
double_click "$step2" 175 156
item=$(window "Change Item")
click "$item" 200 58
type_text "?"
click "$item" 325 124                       # Save Now!: "?" is no item
message=$(box "$step2")
shot wine-message-dialog "$message"
xdotool key Return
sleep 0.5
click "$item" 200 58
type_text "Rare Candy"
click "$item" 315 91                        # <-- Max
shot wine-change-item "$item"
click "$item" 325 124                       # Save Now!

click "$step2" 40 95                        # the "Money" tab
click "$step2" 90 183                       # Max Out Money
shot wine-step2-money "$step2"

# The file gone: Next reports it.
mv "$save" "$work/kept.gs0"
click "$step2" 475 323                      # Next
error=$(box "$step2")
shot wine-error-box "$error"
xdotool key Return
sleep 0.5

# Back, and changed on disk since the load (the first quantity): Next asks
# first.
mv "$work/kept.gs0" "$save"
printf '\006' | dd of="$save" bs=1 seek="$((MAIN_ENTRIES_OFFSET + 1))" conv=notrunc status=none
click "$step2" 475 323                      # Next
question=$(box "$step2")
shot wine-question-box "$question"
xdotool key alt+y
# Step 3 comes up in Step 2's place once the question is gone.
for _ in $(seq 50); do
  [ -z "$(xdotool search --onlyvisible --name '^Marlquill$' | grep -vx "$step2")" ] || break
  sleep 0.1
done
step3=$(xdotool search --onlyvisible --name '^Marlquill$' | grep -vx "$step2" | head -n 1)
sleep 1
shot wine-step3 "$step3"
