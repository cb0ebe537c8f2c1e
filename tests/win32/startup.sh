#!/usr/bin/env bash
# Starts marlquill.exe under Wine with a save state on the command line, on
# the X server with openbox that test.sh starts, and checks through the real
# windows that Step 1 shows the path with Next enabled and is the active
# window with the keyboard in Next, and that Next (a click from xdotool)
# opens Step 2 with the file's main items. A double-click on an entry of
# each list opens its dialog; each window's frame is the one its border
# style asks for: the Change Item dialog's has no title-bar buttons. Last,
# the program started with a path that names no file puts the keyboard in
# the path field once Next is disabled.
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
# The first control that can take the keyboard has it, in the active window.
focus=$(probe focus)
[ "$focus" = "Marlquill Button1" ] || fail "at start the active window and focus are '$focus', not Step 1's Next"
sizeable="caption sysmenu minimizebox maximizebox thickframe"
[ "$(probe frame Marlquill)" = "$sizeable" ] || fail "Step 1's frame is '$(probe frame Marlquill)'"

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
[ "$(probe frame Marlquill)" = "$sizeable" ] || fail "Step 2's frame is '$(probe frame Marlquill)'"

gone() { ! probe frame "$1" >/dev/null 2>&1; }
# dialog LIST CAPTION: double-clicks the list's first entry, waits for the
# dialog, prints its frame and closes it again from the keyboard (Escape is
# not bound; the frame's close is the window manager's, so Alt+F4).
dialog() {
  local x y frame
  read -r x y < <(probe entry "$1" 0)
  xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
  until_true 10 probe frame "$2" >/dev/null 2>&1 || fail "a double-click on $1 did not open \"$2\""
  sleep 0.3
  frame=$(probe frame "$2")
  shot "wine-$(echo "$2" | tr 'A-Z ' 'a-z-').png"
  xdotool key alt+F4
  until_true 5 gone "$2" || fail "\"$2\" did not close"
  echo "$frame"
}
# Step 2 opens on the ball page.
frame=$(dialog ListBox3 "Change Ball")
[ "$frame" = "$sizeable" ] || fail "the Change Ball dialog's frame is '$frame', not a sizeable one with buttons"
# The main items' tab, second of three, left on the notebook's top edge
# (the notebook is 489 x 209 at 96 dpi).
read -r x y < <(probe centre TabbedNotebook1)
xdotool mousemove $((x - 244 + 85)) $((y - 104 + 10)) click 1
frame=$(dialog ListBox1 "Change Item")
[ "$frame" = "caption modalframe" ] || fail "the Change Item dialog's frame is '$frame', not a dialog border without buttons"

# A path that names no file: Next, first in the tab order, is disabled at
# the first tick and hands the keyboard on to the path field.
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
"$wine" "$bin/marlquill.exe" "$(windows_path "$work/missing.gs0")" &
program=$!
probe wait Edit1 30 || fail "Step 1 did not show for a missing file"
edit_focused() { [ "$(probe focus)" = "Marlquill Edit1" ]; }
until_true 5 edit_focused || fail "with Next disabled the active window and focus are '$(probe focus)', not Step 1's Edit1"
echo "startup: Step 1 showed $file with Next enabled; Step 2 lists $items; the dialogs' frames and the focus are right"
