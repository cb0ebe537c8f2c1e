#!/usr/bin/env bash
# Walks through the five windows under a virtual display with openbox, as a
# user would, on a save state built here, and saves a picture of each window
# into build/screenshots/; then Step 1 at twice the scale on a 1280x1024
# screen, and Step 2 on a desktop with a dark palette. Needs Xvfb, openbox,
# xdotool and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
install_missing_packages
. tools/xservers.sh

cmake -S . -B build -DMARLQUILL_BUILD_TESTS=ON >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target marlquill save_state_tool >/dev/null
tool=build/bin/save_state_tool
eval "$("$tool" layout)"

out=build/screenshots
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; stop_x_servers; rm -rf "$work"' EXIT

# A save state with two main items (Potion x5, Antidote x2) and two balls
# (Master Ball x3, Poke Ball x10).
save="$work/gold.gs0"
"$tool" fixture screenshots "$save"

unset QT_SCALE_FACTOR QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP KDE_SESSION_VERSION
start_x_server screenshots openbox 800x600
export DISPLAY=$X_DISPLAY
app=$PWD/build/bin/marlquill
# The copy that the write makes goes into the walk's own folder.
(cd "$work" && XDG_STATE_HOME=$work/state exec "$app") >/dev/null 2>&1 &

window() { xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1; }
click() { xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"; sleep 0.3; }
double_click() { xdotool mousemove --window "$1" "$2" "$3" click --repeat 2 --delay 80 1; sleep 0.5; }
type_text() { xdotool key ctrl+a; xdotool type --delay 20 "$1"; sleep 0.3; }
# A picture of one window with its frame.
shot() {
  sleep 0.5
  save_window_picture "$out/$1.png" "$2"
  echo "saved $out/$1.png"
}

step1=$(window Marlquill)
click "$step1" 200 98
type_text "$save"
shot step1 "$step1"

click "$step1" 475 323                      # Next
step2=$(window Marlquill)
sleep 0.5
click "$step2" 175 156                      # the first ball
shot step2 "$step2"

double_click "$step2" 175 156
ball=$(window "Change Ball")
click "$ball" 200 58
type_text "great ball"
click "$ball" 318 91                        # <-- Max
shot change-ball "$ball"
click "$ball" 334 122                       # Save Now!

click "$step2" 95 95                        # the "Main Items" tab
click "$step2" 175 156                      # the first main item
double_click "$step2" 175 156
item=$(window "Change Item")
click "$item" 200 58
type_text "Rare Candy"
click "$item" 315 91                        # <-- Max
shot change-item "$item"
click "$item" 325 124                       # Save Now!

click "$step2" 40 95                        # the "Money" tab
click "$step2" 90 183                       # Max Out Money
click "$step2" 475 323                      # Next
step3=$(window Marlquill)
shot step3 "$step3"

echo "the save state's edited bytes:"
od -A d -t x1 -j "$MONEY_OFFSET" -N 3 "$save" | head -n 1
od -A d -t x1 -j "$MAIN_COUNT_OFFSET" -N 5 "$save" | head -n 1
od -A d -t x1 -j "$BALL_COUNT_OFFSET" -N 5 "$save" | head -n 1

# Step 1 at twice the scale on a 1280x1024 screen: it must fit on the screen.
start_x_server scaled openbox 1280x1024
export DISPLAY=$X_DISPLAY
(cd "$work" && QT_SCALE_FACTOR=2 exec "$app") >/dev/null 2>&1 &
shot step1-scale2 "$(window Marlquill)"
import -window root "$out/screen-scale2.png"
echo "saved $out/screen-scale2.png"

# Step 2 on a KDE desktop with a dark colour scheme, whose palette Qt reads
# from kdeglobals: the windows keep their light palette.
start_x_server dark openbox 800x600
export DISPLAY=$X_DISPLAY
mkdir -p "$work/config"
for group in View Window Button Selection Tooltip Complementary; do
  printf '[Colors:%s]\nBackgroundNormal=35,38,41\nBackgroundAlternate=49,54,59\n' "$group"
  printf 'ForegroundNormal=239,240,241\nForegroundInactive=161,169,177\n\n'
done >"$work/config/kdeglobals"
"$tool" fixture screenshots "$work/dark.gs0"
(cd "$work" && XDG_CONFIG_HOME=$work/config XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 exec "$app") >/dev/null 2>&1 &
step1=$(window Marlquill)
click "$step1" 200 98
type_text "$work/dark.gs0"
click "$step1" 475 323                      # Next
step2=$(window Marlquill)
sleep 0.5
click "$step2" 175 156                      # the first ball
shot step2-dark "$step2"
