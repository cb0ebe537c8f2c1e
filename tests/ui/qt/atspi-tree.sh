#!/usr/bin/env bash
# Runs atspi_tree.py against the program on the bare X server test.sh starts
# (MARLQUILL_X11_DISPLAY), with a session bus and an accessibility bus of its
# own, as a desktop gives a screen reader.
#
#   atspi-tree.sh PROGRAM SAVE_STATE_TOOL SCALE
set -euo pipefail
program=$1 tool=$2 scale=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" fixture screenshots "$work/gold.gs0"
export DISPLAY=${MARLQUILL_X11_DISPLAY:?the bare X server test.sh starts} QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_SCALE_FACTOR=$scale
unset QT_QPA_PLATFORM
exec dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  launcher=$!
  for _ in $(seq 50); do
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress \
      >/dev/null 2>&1 && break
    sleep 0.1
  done
  status=0
  /usr/bin/python3 "$0" "$1" "$2" "$3" || status=$?
  kill $launcher 2>/dev/null || true
  exit $status
' "$here/atspi_tree.py" "$program" "$work/gold.gs0" "$scale"
