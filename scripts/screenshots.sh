#!/usr/bin/env bash
# Makes the screenshots of docs/screenshots/ (the README's picture and the AppStream metadata's):
# each NAME.trace there is run through the trace runner, which plays it on the headless program
# and shoots the window's client area; the shot is enlarged twice, pixel for pixel, and written
# as NAME.png without time stamps, so that the same build writes the same files.
# Usage: scripts/screenshots.sh BUILD_DIR        (a build with bin/vantorel-trace, e.g. build/linux)
set -euo pipefail
if [ $# -ne 1 ] || [ ! -x "$1/bin/vantorel-trace" ]; then
  echo "usage: $0 BUILD_DIR (with bin/vantorel-trace)" >&2
  exit 2
fi
trace=$(cd "$1" && pwd)/bin/vantorel-trace
cd "$(dirname "$0")/../docs/screenshots"
work=$(mktemp -d "${TMPDIR:-/tmp}/vantorel-shots.XXXXXX")
trap 'rm -rf "$work"' EXIT
for script in *.trace; do
  name=${script%.trace}
  (cd "$work" && "$trace" --seed 1234 --script "$OLDPWD/$script" >/dev/null)
  convert "$work/$name.ppm" -scale 200% -strip -define png:exclude-chunks=date,time "$name.png"
  echo "screenshots: docs/screenshots/$name.png"
done
