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
xvfb-run -a -s "-screen 0 3900x2400x24" \
  node --test --test-concurrency=1 engines.test.mjs browser.test.mjs offline.test.mjs
