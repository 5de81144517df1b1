#!/usr/bin/env bash
# The browser program's tests in three engines, none downloaded: Debian's chromium (playwright-core),
# firefox-esr (puppeteer-core over WebDriver BiDi) and WebKitGTK's MiniBrowser (webkit2gtk-driver,
# selenium-webdriver), the npm packages pinned in package-lock.json. The WebKit browser needs an
# X display: everything runs under xvfb-run, on a screen large enough for a 4K viewport.
# Usage: tests/web/run.sh WEB_BUILD_DIR LINUX_BUILD_DIR
#   WEB_BUILD_DIR    the web preset's build (its bin/ is the site)
#   LINUX_BUILD_DIR  the linux preset's build (its bin/vantorel-trace makes the reference frames)
# VANTOREL_ENGINES=chromium,firefox,webkit (the default) chooses the engines of the shared cases.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web=$(cd "$1" && pwd)
linux=$(cd "$2" && pwd)
cd "$here"
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1
npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
export VANTOREL_SITE="$web/bin" VANTOREL_TRACE="$linux/bin/vantorel-trace"
# engines.test.mjs: the shared cases in every engine; browser.test.mjs: what only chromium's
# driver reaches (raw key codes, the page's own 50 ms timers, the determinism run).
suites=(engines.test.mjs browser.test.mjs offline.test.mjs)
suite() {
  xvfb-run -a -s "-screen 0 3900x2400x24" \
    node --test --test-concurrency=1 --test-reporter=tap "$@" "${suites[@]}"
}
report=$(mktemp)
again=$(mktemp)
trap 'rm -f "$report" "$again"' EXIT
if suite | tee "$report"; then
  exit 0
fi
# A browser that now and then misses a deadline on this shared machine (a navigation or a
# driver's script left waiting 30 s) is not the page failing: each test that failed runs once
# more, and is reported as flaky when it passes then. One that fails twice fails the suite, as
# does a failure the report does not name.
pattern=$(node failed.mjs "$report")
if [ -z "$pattern" ]; then
  exit 1
fi
echo "run.sh: running once more what failed: $pattern"
suite --test-name-pattern="$pattern" | tee "$again"
node failed.mjs "$report" "$again"
echo "run.sh: FLAKY: these failed once and passed when run again: $pattern"
