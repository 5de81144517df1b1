#!/usr/bin/env bash
# Builds the artifacts of this commit a second time, in a fresh clone in another folder at
# another time, and compares them byte for byte with the first build: by default the build/
# folders scripts/test.sh has made (the first build is reused, only the artifact targets are
# built in the second folder).
#   tests/package/reproducible.sh [FIRST_ROOT]   (FIRST_ROOT: a checkout of the same commit with
#                                                  build/<preset> folders; default this one)
# Environment: VANTOREL_REPRODUCE=NAME[,NAME...] checks only those artifacts of the table.
# Prints one line per artifact and ends with "reproducible: N same, M differ".
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
first=${1:-$here}
export SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct)
second=$(mktemp -d "${TMPDIR:-/tmp}/vantorel-repro.XXXXXX")
trap 'rm -rf "$second"' EXIT
git clone -q --no-local "$here" "$second/src" && git -C "$second/src" checkout -q "$(git -C "$here" rev-parse HEAD)" ||
  { echo "reproducible: cannot clone the commit"; exit 1; }

# The artifacts: name, preset, build target, CPack generator (- for none), path in the build
# folder (a folder is compared file by file).
artifacts=(
  "exe  win32 vantorel_kv  -   bin/VANTOREL_KV.EXE"
  "zip  win32 vantorel_kv  ZIP vantorel-*-win32.zip"
  "deb  play  all          DEB vantorel_*.deb"
  "site web   vantorel_web -   bin"
  "webzip web web-zip     -   vantorel-web-*.zip"
)

make_artifact() {  # root preset target generator
  local root=$1 preset=$2 target=$3 generator=$4
  (cd "$root" && { [ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null; } &&
    cmake --build --preset "$preset" -j "$(nproc)" --target "$target" >/dev/null) || return 1
  if [ "$generator" != - ]; then
    (cd "$root/build/$preset" && cpack -G "$generator" >/dev/null) || return 1
  fi
}

same=0
differ=0
for row in "${artifacts[@]}"; do
  read -r name preset target generator path <<<"$row"
  if [ -n "${VANTOREL_REPRODUCE:-}" ] && [[ ",$VANTOREL_REPRODUCE," != *",$name,"* ]]; then
    continue
  fi
  if ! make_artifact "$first" "$preset" "$target" "$generator" ||
     ! make_artifact "$second/src" "$preset" "$target" "$generator"; then
    differ=$((differ + 1)); echo "FAIL  $name: the build failed"; continue
  fi
  a=$(cd "$first/build/$preset" && echo $path)
  b=$(cd "$second/src/build/$preset" && echo $path)
  if diff -r "$first/build/$preset/$a" "$second/src/build/$preset/$b" >/dev/null 2>&1; then
    same=$((same + 1)); echo "ok    $name ($a)"
  else
    differ=$((differ + 1)); echo "FAIL  $name ($a differs)"
  fi
done
echo "reproducible: $same same, $differ differ"
[ "$differ" -eq 0 ]
