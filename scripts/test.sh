#!/usr/bin/env bash
# Installs what is missing, builds every preset and runs every test: unit, trace, golden and shell
# tests (linux), the same under AddressSanitizer and UndefinedBehaviorSanitizer (asan), the
# fuzz targets for a bounded time (fuzz), the Windows build (win32), and the end-to-end tests of
# the GTK program under Xvfb and of VANTOREL_KV.EXE under Wine, the packages: the Windows zip
# and the Debian package (lintian, the desktop and AppStream validators, the unpacked program),
# and the browser program (web): its build, the unit suites in WebAssembly under node, and its
# tests in three browser engines (chromium, firefox-esr and WebKitGTK).
# Usage: scripts/test.sh            (from anywhere inside the repository)
# Environment: VANTOREL_FUZZ_SECONDS (default 15) bounds each fuzz target's run.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc 2>/dev/null || echo 2)

bash scripts/install-deps.sh test || { echo "test.sh: installing the dependencies failed" >&2; exit 1; }

passed=0
failed=0
failures=()
step() {
  local name=$1
  shift
  echo
  echo "=== $name"
  local start=$SECONDS
  if "$@"; then
    passed=$((passed + 1))
    echo "=== $name: passed ($((SECONDS - start)) s)"
  else
    failed=$((failed + 1))
    failures+=("$name")
    echo "=== $name: FAILED ($((SECONDS - start)) s)"
  fi
}

build_preset() {
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j "$jobs"
}

step "linux: build" build_preset linux
step "linux: unit, trace, golden and shell tests" \
  ctest --preset linux -j "$jobs" --label-exclude soak
step "linux: soak" ctest --preset linux --label-regex soak
step "asan: build" build_preset asan
step "asan: unit, trace, golden and shell tests" \
  env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --preset asan -j "$jobs" --label-exclude soak
step "fuzz: build" build_preset fuzz
step "fuzz: bounded runs" bash tests/fuzz/run.sh "$root/build/fuzz" "${VANTOREL_FUZZ_SECONDS:-15}"
step "win32: build" build_preset win32
pe32_gui() {
  local what
  what=$(file build/win32/bin/VANTOREL_KV.EXE) || return 1
  echo "$what"
  [[ $what == *"PE32 executable (GUI) Intel 80386"* ]]
}
step "win32: PE32 GUI executable" pe32_gui
step "win32: zip contents and version resource" bash tests/package/zip.sh "$root/build/win32"
step "play: build (the game as Debian builds it)" build_preset play
step "deb: package, lintian, validators, unpacked program" bash tests/package/deb.sh "$root/build/play"
step "web: build" build_preset web
step "web: unit suites in WebAssembly under node" ctest --preset web -j "$jobs"
step "web: the browser program in chromium, firefox-esr and WebKitGTK" \
  bash tests/web/run.sh "$root/build/web" "$root/build/linux"
step "gtk: end-to-end under Xvfb and openbox" bash tests/e2e/gtk/run.sh "$root/build/linux"
step "win32: end-to-end under Wine and openbox" bash tests/e2e/win32/run.sh "$root/build/win32" "$root/build/linux"

echo
if [ "$failed" -ne 0 ]; then
  printf 'failed step: %s\n' "${failures[@]}"
fi
echo "test.sh: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
