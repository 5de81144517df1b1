#!/usr/bin/env bash
# Tests of the Windows zip: makes it with CPack from a win32 build and checks its contents and
# the program's version resource (tests/package/check_zip.py).
#   tests/package/zip.sh BUILD_WIN32_DIR
set -euo pipefail
if [ $# -ne 1 ] || [ ! -f "$1/bin/VANTOREL_KV.EXE" ]; then
  echo "usage: $0 BUILD_WIN32_DIR (with bin/VANTOREL_KV.EXE)" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
rm -f "$build"/vantorel-*-win32.zip
(cd "$build" && cpack -G ZIP) >/dev/null
# Debian's own Python, where python3-pefile is installed (not whichever python3 comes first).
/usr/bin/python3 "$(dirname "$0")/check_zip.py" "$build"/vantorel-*-win32.zip
