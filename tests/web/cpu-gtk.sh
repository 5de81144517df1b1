#!/usr/bin/env bash
# The CPU time the GTK program takes while a game is played, X server included, beside an anchor:
# a minimal GTK 3 window of the same client size with a 40 x 16 part of it redrawn every 50 ms
# (bench/gtk/gtk_anchor.c, target gtk_anchor). Each run starts its own Xvfb, starts the client,
# and for SECONDS presses A and D in turn twice a second into its window (the program after
# Ctrl+E has started an Easy game; the anchor ignores them); the user and system time of the
# client and of Xvfb over that span is its figure. The two alternate, ROUNDS times each; the
# medians and their ratio are printed. docs/performance.md quotes it beside the browser's figure.
# Usage: tests/web/cpu-gtk.sh BUILD_LINUX_DIR [SECONDS] [ROUNDS] [PROGRAM...]
#   PROGRAM: builds of the game to measure instead of BUILD_LINUX_DIR/bin/vantorel (another
#   commit's, say); all of them and the anchor take turns in every round.
set -euo pipefail
bin=$(cd "$1" && pwd)/bin
seconds=${2:-10}
rounds=${3:-5}
shift $(( $# < 3 ? $# : 3 ))
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=("$bin/vantorel")
anchor=$bin/gtk_anchor
for f in "${programs[@]}" "$anchor"; do
  [ -x "$f" ] || { echo "missing $f (cmake --build --preset linux --target vantorel gtk_anchor)" >&2; exit 1; }
done

cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# One run: prints "<client ticks> <Xvfb ticks>" used over the span.
run() {
  local client=$1 display="" xvfb pid window="" k=0 end_at c0 x0
  for n in $(seq 150 250); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  done
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  DISPLAY=$display GDK_BACKEND=x11 "$client" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 50); do
    window=$(DISPLAY=$display xdotool search --pid "$pid" --onlyvisible 2>/dev/null | head -1) || true
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] && DISPLAY=$display xdotool windowfocus --sync "$window" || true
  if [ "$client" != "$anchor" ] && [ -n "$window" ]; then DISPLAY=$display xdotool key --window "$window" ctrl+e || true; fi
  sleep 0.5
  c0=$(cpu "$pid" 2>/dev/null || echo 0); x0=$(cpu "$xvfb" 2>/dev/null || echo 0)
  end_at=$((SECONDS + seconds))
  while [ $SECONDS -lt $end_at ]; do
    key=$([ $((k % 2)) -eq 0 ] && echo a || echo d)
    DISPLAY=$display xdotool keydown --window "$window" "$key" || true; sleep 0.15
    DISPLAY=$display xdotool keyup --window "$window" "$key" || true; sleep 0.35
    k=$((k + 1))
  done
  if [ -n "$window" ] && kill -0 "$pid" 2>/dev/null; then
    echo "$(( $(cpu "$pid") - c0 )) $(( $(cpu "$xvfb") - x0 ))"
  else
    echo "failed"  # no window, or the client ended (another X server took the display?)
  fi
  kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true
}

ticks=$(getconf CLK_TCK)
pct() { awk -v u="$1" -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * u / t / s }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
clients=("${programs[@]}" "$anchor")
declare -A all own
for r in $(seq "$rounds"); do
  for client in "${clients[@]}"; do
    for _ in 1 2 3; do
      result=$(run "$client")
      [ "$result" != failed ] && break
      echo "round $r $client: the run failed, again" >&2
    done
    [ "$result" != failed ] || { echo "$client: three runs failed" >&2; exit 1; }
    read -r mine x <<<"$result"
    a=$(pct $((mine + x))); o=$(pct "$mine")
    echo "round $r $client: $a % of one core with Xvfb ($o % the client alone)"
    all[$client]+="$a "; own[$client]+="$o "
  done
done
echo "gtk cpu over $seconds s, medians of $rounds alternating rounds:"
aa=$(printf '%s\n' ${all[$anchor]} | median)
for client in "${clients[@]}"; do
  ca=$(printf '%s\n' ${all[$client]} | median); co=$(printf '%s\n' ${own[$client]} | median)
  ratio=$(awk -v c="$ca" -v a="$aa" 'BEGIN { printf "%.2f", (a > 0) ? c / a : 0 }')
  echo "  $client: $ca % with Xvfb ($ratio times the anchor's), $co % alone"
done
