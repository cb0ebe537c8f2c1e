#!/usr/bin/env bash
# Installs what building and running the program needs, builds it, and
# starts it. Without a display it says so before it installs anything.
set -euo pipefail
cd "$(dirname "$0")"

no_display() {
  echo "marlquill: $1; to run it on a virtual display: xvfb-run -a ./run.sh" >&2
  exit 1
}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  no_display "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"
fi
# A display of this machine (":N", "unix:N") listens on the socket
# /tmp/.X11-unix/XN, in the file system or in the abstract namespace; without
# either no X server is there. Other displays (a host's, ssh's forwarding)
# are for the program itself to try.
if [ -z "${WAYLAND_DISPLAY:-}" ] && [[ $DISPLAY =~ ^(unix)?:([0-9]+)(\.[0-9]+)?$ ]]; then
  socket=/tmp/.X11-unix/X${BASH_REMATCH[2]}
  if [ ! -S "$socket" ] && [ -r /proc/net/unix ] && ! grep -Eq "[ @]$socket\$" /proc/net/unix; then
    no_display "no X server on the display $DISPLAY (DISPLAY)"
  fi
fi

. tools/deps.sh
install_program_packages

# A build folder made here leaves out the tests, whose GoogleTest ./test.sh
# installs; one already made keeps its settings.
options=()
if [ ! -f build/CMakeCache.txt ] \
  && ! dpkg-query -W -f='${Status}' libgtest-dev 2>/dev/null | grep -q 'install ok installed'; then
  options=(-DMARLQUILL_BUILD_TESTS=OFF)
fi
cmake -S . -B build "${options[@]}" >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target marlquill
exec build/bin/marlquill "$@"
