#!/usr/bin/env bash
# End-to-end tests of the GTK program under Xvfb and the openbox window manager, as on a player's
# desktop: real X input (xdotool), windows activated and closed through the window manager
# (wmctrl), screenshots (ImageMagick).
#   tests/e2e/gtk/run.sh BUILD_LINUX_DIR
# Needs BUILD_LINUX_DIR/bin/vantorel and bin/vantorel-trace. Prints one line per test and closes
# with "gtk-e2e: N passed, M failed"; the exit status is non-zero when a test failed.
set -u
if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 BUILD_LINUX_DIR" >&2
  exit 2
fi
BUILD=$(cd "$1" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)

missing=()
for tool in Xvfb openbox wmctrl xdotool xwininfo xprop import compare convert; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
for program in vantorel vantorel-trace; do
  [ -x "$BUILD/bin/$program" ] || missing+=("$BUILD/bin/$program")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "gtk-e2e: missing ${missing[*]} (scripts/install-deps.sh test installs the tools)" >&2
  echo "gtk-e2e: 0 passed, 1 failed"
  exit 1
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/vantorel-e2e.XXXXXX")
XVFB_PID=""
WM_PID=""
# shellcheck source=../desktop.sh
. "$HERE/../desktop.sh"
cleanup() {
  stop_pid "$WM_PID"
  stop_pid "$XVFB_PID"
  rm -rf "$WORK"
}
trap cleanup EXIT

# A display number nobody uses.
display=""
for n in $(seq 70 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    display=":$n"
    break
  fi
done
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
export DISPLAY=$display
unset WAYLAND_DISPLAY GDK_BACKEND GDK_SCALE GDK_DPI_SCALE
export GDK_BACKEND=x11
ready=0
for _ in $(seq 1 100); do
  if xdotool getdisplaygeometry >/dev/null 2>&1; then ready=1; break; fi
  sleep 0.1
done
if [ "$ready" != 1 ]; then
  echo "gtk-e2e: Xvfb did not start: $(cat "$WORK/xvfb.log")" >&2
  echo "gtk-e2e: 0 passed, 1 failed"
  exit 1
fi

if ! start_window_manager "$WORK"; then
  echo "gtk-e2e: 0 passed, 1 failed"
  exit 1
fi

# shellcheck source=lib.sh
. "$HERE/lib.sh"
for file in "$HERE"/t_*.sh; do
  # shellcheck disable=SC1090
  . "$file"
done

passed=0
failed=0
for test in $(declare -F | awk '{print $3}' | grep '^test_' | sort); do
  if [ -n "${VANTOREL_E2E_ONLY:-}" ] && [[ "$test" != *"$VANTOREL_E2E_ONLY"* ]]; then
    continue
  fi
  started=$SECONDS
  output=$( (
    set +e
    "$test"
    status=$?
    stop_game
    exit $status
  ) 2>&1)
  status=$?
  if [ $status -eq 0 ]; then
    passed=$((passed + 1))
    echo "ok   $test ($((SECONDS - started)) s)"
  else
    failed=$((failed + 1))
    echo "FAIL $test ($((SECONDS - started)) s)"
    printf '%s\n' "$output" | sed 's/^/     /'
  fi
done
echo "gtk-e2e: $passed passed, $failed failed"
[ $failed -eq 0 ]
