#!/usr/bin/env bash
# The browser program's tests in Debian's chromium, headless, driven by playwright-core (pinned in
# package-lock.json; it never downloads a browser of its own).
# Usage: tests/web/run.sh WEB_BUILD_DIR LINUX_BUILD_DIR
#   WEB_BUILD_DIR    the web preset's build (its bin/ is the site)
#   LINUX_BUILD_DIR  the linux preset's build (its bin/vantorel-trace makes the reference frames)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web=$(cd "$1" && pwd)
linux=$(cd "$2" && pwd)
cd "$here"
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
VANTOREL_SITE="$web/bin" VANTOREL_TRACE="$linux/bin/vantorel-trace" \
  node --test --test-concurrency=1 browser.test.mjs offline.test.mjs
