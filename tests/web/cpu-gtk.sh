#!/usr/bin/env bash
# The CPU time the GTK program takes while a game is played, for docs/performance.md, beside which
# performance.mjs puts the browser's: the program under Xvfb, an Easy game, A and D pressed in
# turn twice a second, for SECONDS; the program's user and system time over that span.
# Usage: tests/web/cpu-gtk.sh BUILD_LINUX_DIR [SECONDS]
set -euo pipefail
program=$(cd "$1" && pwd)/bin/vantorel
seconds=${2:-10}
display=""
for n in $(seq 150 250); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $pid $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display GDK_BACKEND=x11 "$program" &
pid=$!
window=""
for _ in $(seq 50); do
  window=$(DISPLAY=$display xdotool search --pid "$pid" --onlyvisible 2>/dev/null | head -1) || true
  [ -n "$window" ] && break
  sleep 0.2
done
export DISPLAY=$display
xdotool windowfocus --sync "$window"
xdotool key --window "$window" ctrl+e
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
start=$(cpu)
end_at=$((SECONDS + seconds))
k=0
while [ $SECONDS -lt $end_at ]; do
  key=$([ $((k % 2)) -eq 0 ] && echo a || echo d)
  xdotool keydown --window "$window" "$key"; sleep 0.15; xdotool keyup --window "$window" "$key"
  sleep 0.35
  k=$((k + 1))
done
used=$(( $(cpu) - start ))
ticks=$(getconf CLK_TCK)
awk -v u="$used" -v t="$ticks" -v s="$seconds" \
  'BEGIN { printf "gtk cpu over %d s: playing %.1f %% of one core\n", s, 100 * u / t / s }'
