# Starts virtual X servers for the window tests and stops them again; sourced
# by test.sh and tools/screenshots.sh.
#
#   start_x_server NAME WM SIZE  starts Xvfb on a free display (and openbox
#                                when WM is "openbox"), waits until both are
#                                ready and sets X_DISPLAY to ":N"
#   stop_x_servers               stops everything started so far
#
# The caller installs Xvfb, openbox and x11-utils (tools/deps.sh) and calls
# stop_x_servers on exit, also on failure.

X_SERVER_PIDS=()

start_x_server() {
  local name=$1 wm=$2 size=$3 state display pid
  state=$(mktemp -d "${TMPDIR:-/tmp}/marlquill-x.XXXXXX")
  # -displayfd: the server picks a free display and writes its number.
  # -noreset: an X server resets itself whenever its last client leaves, and
  # refuses or drops the connections that arrive meanwhile; on a server
  # without a window manager that is between any two tests.
  Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp 3>"$state/display" >"$state/xvfb.log" 2>&1 &
  X_SERVER_PIDS+=($!)
  for _ in $(seq 100); do
    [ -s "$state/display" ] && break
    sleep 0.05
  done
  display=:$(tr -d '\n' <"$state/display")
  if [ "$display" = ":" ] || ! DISPLAY=$display xdpyinfo >/dev/null 2>&1; then
    cat "$state/xvfb.log" >&2
    echo "xservers: Xvfb for the $name run did not start" >&2
    return 1
  fi
  if [ "$wm" = openbox ]; then
    DISPLAY=$display openbox --sm-disable >"$state/openbox.log" 2>&1 &
    X_SERVER_PIDS+=($!)
    # Ready once it has announced itself on the root window.
    for _ in $(seq 100); do
      DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.05
    done
    if ! DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      cat "$state/openbox.log" >&2
      echo "xservers: openbox for the $name run did not start" >&2
      return 1
    fi
  fi
  rm -rf "$state"
  X_DISPLAY=$display
}

stop_x_servers() {
  local pid
  for pid in "${X_SERVER_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${X_SERVER_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  X_SERVER_PIDS=()
}

# save_window_picture FILE WINDOW: a picture of one X window with the frame
# the window manager has drawn around it (_NET_FRAME_EXTENTS), from the root.
save_window_picture() {
  local info x y w h l r t b
  info=$(xwininfo -id "$2")
  x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  w=$(awk '/Width:/ {print $NF}' <<<"$info")
  h=$(awk '/Height:/ {print $NF}' <<<"$info")
  read -r l r t b < <(xprop -id "$2" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  import -window root -crop "$((w + l + r))x$((h + t + b))+$((x - l))+$((y - t))" +repage "$1"
}
