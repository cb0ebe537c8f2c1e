#!/usr/bin/env bash
# Starts a window-test exe under Wine on the X server with openbox that
# test.sh starts: Wine's X driver takes its display from DISPLAY, and so does
# Wine's desktop process, which the first program with a window starts.
#
#   run-on-display.sh WINE-COMMAND... EXE [ARGUMENTS...]
# Without MARLQUILL_OPENBOX_DISPLAY (listing the tests at build time) it runs
# the command as it is.
set -euo pipefail
if [ -n "${MARLQUILL_OPENBOX_DISPLAY:-}" ]; then
  export DISPLAY=$MARLQUILL_OPENBOX_DISPLAY
fi
exec "$@"
