#!/usr/bin/env bash
# Builds the browser program and serves it on this machine. On a fresh Debian machine it first
# installs what is missing (emscripten, CMake, Ninja, the resource compiler, python3; see
# install-deps.sh). The page is build/web/bin, a static site: any web server can serve it.
# Usage: scripts/play-web.sh [PORT]     (from anywhere inside the repository; PORT 8000)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8000}

bash scripts/install-deps.sh web
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web --target vantorel_web

echo
echo "play-web.sh: the game is at  http://127.0.0.1:$port/  (Ctrl+C ends the server)"
echo
# python3's server gives .wasm files the type application/wasm, which browsers ask for.
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/bin
