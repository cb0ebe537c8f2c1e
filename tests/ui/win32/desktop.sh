#!/usr/bin/env bash
# Keeps Wine's desktop up on the X server with openbox while the window tests
# run under Wine. Wine closes its desktop process a second after the last
# program on it has ended, and the next program starts it again and hands it
# its output, which ctest then waits for: the tests would each take seconds
# longer. A program that holds the desktop (probe.exe hold), started here
# detached from every output, keeps it for them.
#
#   desktop.sh up WINE64 BINDIR STATEDIR    starts the holder and waits for it
#   desktop.sh down WINE64 BINDIR STATEDIR  ends it
set -euo pipefail
action=$1
wine=$2
bin=$3
state=$4
pidfile=$state/desktop-holder.pid
ready=$state/desktop-holder.ready

stop_holder() {
  [ -s "$pidfile" ] || return 0
  local pid
  pid=$(cat "$pidfile")
  rm -f "$pidfile" "$ready"
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
}

case $action in
up)
  if [ -z "${MARLQUILL_OPENBOX_DISPLAY:-}" ]; then
    echo "desktop: needs MARLQUILL_OPENBOX_DISPLAY, an X server with openbox (test.sh starts one)" >&2
    exit 1
  fi
  stop_holder
  mkdir -p "$state"
  ready_windows=$(printf 'Z:%s' "${ready//\//\\}")
  # A Wine server that another test has just told to end (the start-up test
  # does) takes its programs with it as it goes: a holder that ends before
  # the desktop is up is started again, by the next server.
  for _ in 1 2 3 4 5; do
    DISPLAY=$MARLQUILL_OPENBOX_DISPLAY setsid "$wine" "$bin/probe.exe" hold "$ready_windows" </dev/null >/dev/null 2>&1 &
    echo $! >"$pidfile"
    for _ in $(seq 300); do
      [ -e "$ready" ] && exit 0
      kill -0 "$(cat "$pidfile")" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$(cat "$pidfile")" 2>/dev/null && break
    sleep 1
  done
  echo "desktop: Wine's desktop did not come up" >&2
  stop_holder
  exit 1
  ;;
down)
  stop_holder
  ;;
*)
  echo "usage: desktop.sh up|down WINE64 BINDIR STATEDIR" >&2
  exit 2
  ;;
esac
