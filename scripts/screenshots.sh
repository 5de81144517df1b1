#!/usr/bin/env bash
# Makes the screenshots of docs/screenshots/ (the README's picture and the AppStream metadata's):
# each NAME.trace there is run through the trace runner, which plays it on the headless program
# and shoots the window's client area; the shot is enlarged twice, pixel for pixel, and written
# as NAME.png without time stamps, so that the same build writes the same files.
# Given the web preset's build as well, it also shoots the browser program on a phone
# (phone.png: play.trace played in chromium's mobile emulation, tests/web/phone-shot.mjs).
# Usage: scripts/screenshots.sh BUILD_DIR [WEB_BUILD_DIR]
#   BUILD_DIR      a build with bin/vantorel-trace, e.g. build/linux
#   WEB_BUILD_DIR  the web preset's build, e.g. build/web (its bin/ is the site)
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ] || [ ! -x "$1/bin/vantorel-trace" ]; then
  echo "usage: $0 BUILD_DIR (with bin/vantorel-trace) [WEB_BUILD_DIR]" >&2
  exit 2
fi
trace=$(cd "$1" && pwd)/bin/vantorel-trace
site=""
if [ $# -eq 2 ]; then site=$(cd "$2" && pwd)/bin; fi
cd "$(dirname "$0")/../docs/screenshots"
work=$(mktemp -d "${TMPDIR:-/tmp}/vantorel-shots.XXXXXX")
trap 'rm -rf "$work"' EXIT
for script in *.trace; do
  name=${script%.trace}
  (cd "$work" && "$trace" --seed 1234 --script "$OLDPWD/$script" >/dev/null)
  convert "$work/$name.ppm" -scale 200% -strip -define png:exclude-chunks=date,time "$name.png"
  echo "screenshots: docs/screenshots/$name.png"
done
if [ -n "$site" ]; then
  web_tests=$(cd ../../tests/web && pwd)
  (cd "$web_tests" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 \
     npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  node "$web_tests/phone-shot.mjs" "$site" play.trace "$work/phone.png"
  # Without time stamps, as the others.
  convert "$work/phone.png" -strip -define png:exclude-chunks=date,time phone.png
  echo "screenshots: docs/screenshots/phone.png"
fi
