#!/usr/bin/env bash
# End-to-end tests of VANTOREL_KV.EXE under Wine, on a private Xvfb display with the openbox
# window manager, as on a player's desktop.
# Usage: tests/e2e/win32/run.sh BUILD_WIN32_DIR BUILD_LINUX_DIR
#   BUILD_WIN32_DIR  the Windows build (bin/VANTOREL_KV.EXE, bin/VANTOREL_KV_NOWINDOW.EXE,
#                    bin/vantorel-e2e-probe.exe)
#   BUILD_LINUX_DIR  the Linux build (bin/vantorel-trace draws the reference frames)
# The tests run against one fresh Wine prefix whose windows are X windows framed by the window
# manager, in passes at several screen DPIs (the prefix's LogPixels): every test_*.sh at 96 and
# at 192 dpi, start-up, About box and play at 144. Each PASS/FAIL line ends with its pass's DPI;
# the closing line is "win32-e2e: N passed, M failed" and the exit status is non-zero on a
# failure. VANTOREL_E2E_DPIS="96 144" runs only those passes.
set -u
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_WIN32_DIR BUILD_LINUX_DIR" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
win_dir=$(cd "$1" 2>/dev/null && pwd) || win_dir=$1
linux_dir=$(cd "$2" 2>/dev/null && pwd) || linux_dir=$2

export GAME_EXE=$win_dir/bin/VANTOREL_KV.EXE
export NOWINDOW_EXE=$win_dir/bin/VANTOREL_KV_NOWINDOW.EXE
export PROBE_EXE=$win_dir/bin/vantorel-e2e-probe.exe
export TRACE_BIN=$linux_dir/bin/vantorel-trace
export RES_DIR=$root/res

missing=0
for f in "$GAME_EXE" "$NOWINDOW_EXE" "$PROBE_EXE" "$TRACE_BIN"; do
  if [ ! -f "$f" ]; then
    echo "run.sh: missing $f" >&2
    missing=1
  fi
done
for tool in wine wineboot wineserver Xvfb openbox wmctrl xdotool xwininfo xprop xmessage import compare convert \
  xdpyinfo; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "run.sh: missing the tool $tool (scripts/install-deps.sh test installs it)" >&2
    missing=1
  fi
done
if [ $missing -ne 0 ]; then
  echo "win32-e2e: 0 passed, 1 failed"
  exit 1
fi

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/vantorel-e2e-win32.XXXXXX")
export E2E_TMP
xvfb_pid=""
WM_PID=""
# shellcheck source=../desktop.sh
. "$here/../desktop.sh"
cleanup() {
  # Only what this run started: the Wine server of its own prefix, its window manager and its own
  # X server.
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver -k >/dev/null 2>&1
  fi
  stop_pid "$WM_PID"
  stop_pid "$xvfb_pid"
  rm -rf "$E2E_TMP"
}
trap cleanup EXIT

# A private display: the first free number from 90 on.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done
# -noreset: the server would otherwise reset each time its last client leaves, which can cut off
# a program that connects at that moment (the probes below connect and leave all the time).
# Large enough for the game's window at factor 2 (144 and 192 dpi), menu bar and caption
# included, also where it grows from its centred start-up size with the top-left corner kept.
Xvfb ":$display" -screen 0 1600x1200x24 -nolisten tcp -noreset >"$E2E_TMP/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 1 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
if ! xdpyinfo >/dev/null 2>&1; then
  echo "run.sh: Xvfb did not start on $DISPLAY" >&2
  echo "win32-e2e: 0 passed, 1 failed"
  exit 1
fi

if ! start_window_manager "$E2E_TMP"; then
  echo "win32-e2e: 0 passed, 1 failed"
  exit 1
fi

# A fresh 32-bit prefix without Mono and Gecko; its windows are X windows that the window
# manager frames, activates and closes.
export WINEPREFIX=$E2E_TMP/prefix
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
echo "run.sh: preparing a Wine prefix in $WINEPREFIX" >&2
start=$SECONDS
if ! timeout 180 wineboot -i >"$E2E_TMP/wineboot.log" 2>&1; then
  echo "run.sh: wineboot failed" >&2
  cat "$E2E_TMP/wineboot.log" >&2
  echo "win32-e2e: 0 passed, 1 failed"
  exit 1
fi
wineserver -w >/dev/null 2>&1
echo "run.sh: prefix ready in $((SECONDS - start)) s" >&2

# The passes: the prefix's DPI, the whole factor the game's frame must be drawn at there (the
# nearest whole number to DPI / 96), and the tests run ("all": every test_*.sh).
passes=(
  "96 1 all"
  "192 2 all"
  "144 2 test_startup test_about test_play"
)

passed=0
failed=0
for entry in "${passes[@]}"; do
  read -r dpi factor tests <<<"$entry"
  if [ -n "${VANTOREL_E2E_DPIS:-}" ] && ! [[ " $VANTOREL_E2E_DPIS " == *" $dpi "* ]]; then
    continue
  fi
  # The same prefix at another DPI: Wine reads it when its server starts again.
  if ! wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1; then
    echo "FAIL the prefix's DPI could not be set to $dpi"
    failed=$((failed + 1))
    continue
  fi
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  export E2E_DPI=$dpi E2E_FACTOR=$factor
  echo "=== $dpi dpi: the frame at factor $factor"
  for test in "$here"/test_*.sh; do
    name=$(basename "$test" .sh)
    [ "$tests" = all ] || [[ " $tests " == *" $name "* ]] || continue
    echo "--- $name ($dpi dpi)"
    out="$E2E_TMP/$name-$dpi.out"
    timeout 240 bash "$test" >"$out" 2>&1
    status=$?
    sed -E "s/^(PASS|FAIL) (.*)$/\1 \2 [$dpi dpi]/" "$out"
    p=$(grep -c '^PASS ' "$out")
    f=$(grep -c '^FAIL ' "$out")
    if [ $status -ne 0 ] && [ "$f" -eq 0 ]; then
      echo "FAIL $name ended with status $status [$dpi dpi]"
      f=1
    fi
    passed=$((passed + p))
    failed=$((failed + f))
    # Whatever a test left behind in the prefix goes before the next one starts.
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
  done
done

echo "win32-e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
