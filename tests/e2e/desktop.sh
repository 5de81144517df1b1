# The desktop both end-to-end suites run on, as on a player's: the openbox window manager on the
# suite's private Xvfb display, and what the tests ask of it. Sourced by the two suites' run.sh
# and tests/e2e/win32/lib.sh.

# stop_pid PID: ends a process the suite started (none when PID is empty) and waits for it.
stop_pid() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

# start_window_manager DIR: starts openbox on $DISPLAY, with DIR as its configuration home so
# that no user's settings apply, and waits until it manages the screen. Sets WM_PID; answers 1
# with a message on standard error when it did not come up.
start_window_manager() {
  mkdir -p "$1/config"
  XDG_CONFIG_HOME="$1/config" openbox --sm-disable >"$1/openbox.log" 2>&1 &
  WM_PID=$!
  local _
  for _ in $(seq 1 100); do
    wmctrl -m >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "openbox did not start: $(cat "$1/openbox.log")" >&2
  return 1
}

# frame_geometry XID: prints "X Y WIDTH HEIGHT" of the X window with the frame the window manager
# draws around it (its _NET_FRAME_EXTENTS), in screen coordinates.
frame_geometry() {
  local x y w h left right top bottom
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4}
    /Absolute upper-left Y/ {y=$4} /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}')
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' |
    tr -d ',')
  echo "$((x - ${left:-0})) $((y - ${top:-0})) $((w + ${left:-0} + ${right:-0}))" \
    "$((h + ${top:-0} + ${bottom:-0}))"
}
