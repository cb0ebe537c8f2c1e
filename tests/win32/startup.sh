#!/usr/bin/env bash
# Starts marlquill.exe under Wine with a save state on the command line, on
# the X server with openbox that test.sh starts, and checks through the real
# windows that Step 1 shows the path with Next enabled, and that Next (a
# click from xdotool) opens Step 2 with the file's main items.
#
#   startup.sh WINE64 BINDIR
# With MARLQUILL_WINE_SCREENSHOTS=DIR set, it also saves both steps there
# (wine-step1.png, wine-step2.png).
set -euo pipefail
wine=$1
bin=$2
if [ -z "${MARLQUILL_OPENBOX_DISPLAY:-}" ]; then
  echo "startup: needs MARLQUILL_OPENBOX_DISPLAY, an X server with openbox (test.sh starts one)" >&2
  exit 1
fi
export DISPLAY=$MARLQUILL_OPENBOX_DISPLAY
work=$(mktemp -d)
program=
wineserver=$(dirname "$wine")/wineserver
finish() {
  [ -z "$program" ] || kill "$program" 2>/dev/null || true
  wait 2>/dev/null || true
  # Gone before the next test's programs would meet it ending.
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
# A Wine server kept up for the console tests has its desktop without a
# display, where no window could be shown: this test starts its own.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true

probe() { "$wine" "$bin/probe.exe" "$@" | tr -d '\r'; }
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
fail() { echo "startup: $*" >&2; exit 1; }
# until SECONDS COMMAND...: retries the command every tenth of a second.
until_true() {
  local tenths=$(($1 * 10)); shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
shot() {
  [ -z "${MARLQUILL_WINE_SCREENSHOTS:-}" ] || import -window root "$MARLQUILL_WINE_SCREENSHOTS/$1"
}

file=$(windows_path "$work/gold.gs0")
"$wine" "$bin/save_state_tool.exe" fixture screenshots "$file"
[ -s "$work/gold.gs0" ] || fail "the fixture was not written"

"$wine" "$bin/marlquill.exe" "$file" &
program=$!

probe wait Edit1 30 || fail "Step 1 did not show"
shown=$(probe text Edit1)
[ "$shown" = "$file" ] || fail "Step 1 shows '$shown', not '$file'"
next_enabled() { [ "$(probe enabled Button1)" = 1 ]; }
until_true 5 next_enabled || fail "Next stays disabled for an existing save state"
[ "$(probe text Button1)" = "Next --->" ] || fail "Step 1's button reads '$(probe text Button1)'"
sleep 0.5
shot wine-step1.png

read -r x y < <(probe centre Button1)
xdotool mousemove "$x" "$y" click 1
probe wait ListBox1 10 || fail "Step 2 did not show after Next"
loaded() { [ -n "$(probe items ListBox1)" ]; }
until_true 5 loaded || fail "Step 2's main list stays empty"
items=$(probe items ListBox1 | paste -sd '|')
[ "$items" = "Potion|Antidote" ] || fail "Step 2's main list holds '$items'"
quantities=$(probe items ListBox2 | paste -sd '|')
[ "$quantities" = "5|2" ] || fail "Step 2's quantities are '$quantities'"
sleep 0.5
shot wine-step2.png
echo "startup: Step 1 showed $file with Next enabled; Step 2 lists $items"
