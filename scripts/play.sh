#!/usr/bin/env bash
# Builds the Linux program and starts it. On a fresh Debian machine it first installs what is
# missing (the compiler, CMake, Ninja, GTK 3 and the resource compiler; see install-deps.sh).
# Only the game is built (the `play` preset): no tests, benchmarks, tools or cross compiler.
# Usage: scripts/play.sh            (from anywhere inside the repository)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh play
cmake --preset play >/dev/null
cmake --build --preset play --target vantorel

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play.sh: built build/play/bin/vantorel, but there is no display to show it on" \
       "(neither DISPLAY nor WAYLAND_DISPLAY is set)" >&2
  exit 1
fi
exec build/play/bin/vantorel
