#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing Vantorel needs.
# Usage: scripts/install-deps.sh [play|web|test]
#   play  the compiler, CMake, GTK 3 and the resource compiler: enough to build and start the
#         Linux game (the `play` preset)
#   web   that and emscripten, node, python3 and GoogleTest's sources: enough to build and serve
#         the browser program (the `web` preset)
#   test  everything: also GoogleTest, Google Benchmark, the MinGW cross compiler, Wine, Xvfb,
#         xdotool, ImageMagick, clang, openbox and wmctrl, and the packaging tools and their
#         checkers, and the browser program's: emscripten, node, npm and chromium
# Packages already present are left alone; nothing is installed when nothing is missing.
set -euo pipefail
what=${1:-test}

play_pkgs=(cmake ninja-build g++ make pkg-config libgtk-3-dev libpng-dev
           binutils-mingw-w64-i686)
test_pkgs=(libgtest-dev libgmock-dev libbenchmark-dev file
           g++-mingw-w64-i686 xvfb xauth xdotool x11-utils imagemagick clang
           libclang-rt-14-dev clang-format wine python3)
# Packaging and its checkers: the Debian package, its lint, the desktop and AppStream validators,
# and the reader of the Windows program's version resource.
test_pkgs+=(dpkg-dev fakeroot lintian man-db)
test_pkgs+=(desktop-file-utils)
test_pkgs+=(appstream appstream-compose)
test_pkgs+=(python3-pefile unzip)
# The window manager the end-to-end tests run under, and its command-line control.
test_pkgs+=(openbox wmctrl)
i386_pkgs=(wine32:i386)
# The browser program: emscripten builds it, esbuild minifies its page scripts and style, node
# runs its unit suites, python3 serves the page and packs its zip.
web_pkgs=(
  emscripten
  esbuild
  nodejs
  python3
  libgtest-dev
)
# Its tests in three real browsers, none downloaded: chromium driven by playwright-core from npm,
# firefox-esr by puppeteer-core over WebDriver BiDi, and WebKitGTK's MiniBrowser through its
# WebDriver (webkit2gtk-driver) by selenium-webdriver, under Xvfb. A nodejs package that brings
# its own npm (as NodeSource's does) conflicts with Debian's npm: npm is wanted only when there
# is none.
web_test_pkgs=(
  chromium
  firefox-esr
  webkit2gtk-driver
  xvfb
  xauth
)
if ! command -v npm >/dev/null; then
  web_test_pkgs+=(npm)
fi

pkgs=("${play_pkgs[@]}")
if [ "$what" = web ]; then pkgs+=("${web_pkgs[@]}"); fi
if [ "$what" = test ]; then
  pkgs+=("${test_pkgs[@]}" "${i386_pkgs[@]}" "${web_pkgs[@]}" "${web_test_pkgs[@]}")
fi

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "install-deps: installing ${missing[*]}" >&2
for p in "${missing[@]}"; do
  case "$p" in
    *:i386)
      if ! dpkg --print-foreign-architectures | grep -qx i386; then
        $sudo dpkg --add-architecture i386
      fi ;;
  esac
done
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
