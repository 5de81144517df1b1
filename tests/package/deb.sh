#!/usr/bin/env bash
# Tests of the Debian package, made by CPack from a build of the `play` preset:
#   tests/package/deb.sh BUILD_PLAY_DIR
# It makes the package, runs lintian (pedantic) on it, unpacks it into a scratch folder (never
# onto the system), validates the desktop entry and the AppStream metadata found there, composes
# a catalogue from the unpacked tree, and runs the unpacked program's --help and --version and
# its start without a display. Prints one line per check and ends with "deb: N passed, M failed".
set -u
if [ $# -ne 1 ] || [ ! -x "$1/bin/vantorel" ]; then
  echo "usage: $0 BUILD_PLAY_DIR (with bin/vantorel)" >&2
  exit 2
fi
BUILD=$(cd "$1" && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vantorel-deb.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
ID=org.vantorel.Vantorel
passed=0
failed=0
check() {
  local name=$1
  shift
  if "$@" >"$WORK/check.log" 2>&1; then
    passed=$((passed + 1))
    echo "ok    $name"
  else
    failed=$((failed + 1))
    echo "FAIL  $name"
    sed 's/^/      /' "$WORK/check.log"
    return 1
  fi
}

make_deb() {
  rm -f "$BUILD"/vantorel_*.deb
  (cd "$BUILD" && cpack -G DEB) >"$WORK/cpack.log" 2>&1 || { cat "$WORK/cpack.log"; return 1; }
  DEB=$(ls "$BUILD"/vantorel_*.deb) && [ -f "$DEB" ]
}

# No error and no warning, pedantic tags too; information tags may stay.
lintian_clean() {
  lintian --pedantic "$DEB" >"$WORK/lintian.log" 2>&1
  if grep -E '^[EWP]: ' "$WORK/lintian.log"; then return 1; fi
  return 0
}

unpack() {
  dpkg-deb -x "$DEB" "$WORK/root" || return 1
  local f
  for f in usr/games/vantorel usr/share/applications/$ID.desktop usr/share/metainfo/$ID.metainfo.xml \
           usr/share/man/man6/vantorel.6.gz usr/share/doc/vantorel/copyright \
           usr/share/doc/vantorel/changelog.gz usr/share/icons/hicolor/scalable/apps/$ID.svg; do
    [ -s "$WORK/root/$f" ] || { echo "missing: /$f"; return 1; }
  done
  local size
  for size in 16 24 32 48 64 128 256; do
    [ -s "$WORK/root/usr/share/icons/hicolor/${size}x${size}/apps/$ID.png" ] ||
      { echo "missing the ${size}x${size} icon"; return 1; }
  done
}

desktop_valid() {
  local desktop="$WORK/root/usr/share/applications/$ID.desktop"
  desktop-file-validate "$desktop" && [ -z "$(desktop-file-validate "$desktop")" ] || return 1
  grep -qx "Icon=$ID" "$desktop" && grep -qx "StartupWMClass=$ID" "$desktop" &&
    grep -qx 'Exec=vantorel' "$desktop" || { cat "$desktop"; return 1; }
}

# The id's capital letter (org.vantorel.Vantorel, the reverse-DNS form the desktop uses) is the
# one pedantic remark the validator may make.
metainfo_valid() {
  appstreamcli validate --pedantic --no-net --no-color \
    "$WORK/root/usr/share/metainfo/$ID.metainfo.xml" >"$WORK/as.log" 2>&1 || { cat "$WORK/as.log"; return 1; }
  if grep -E '^[EWIP]: ' "$WORK/as.log" | grep -v 'cid-contains-uppercase-letter'; then return 1; fi
  return 0
}

compose_lists_game() {
  appstreamcli compose --no-net --no-color --origin vantorel --result-root="$WORK/compose" \
    "$WORK/root" >"$WORK/compose.log" 2>&1 || { cat "$WORK/compose.log"; return 1; }
  local catalogue
  catalogue=$(find "$WORK/compose" -name '*.xml.gz' | head -1)
  [ -n "$catalogue" ] || { echo "no catalogue"; cat "$WORK/compose.log"; return 1; }
  zcat "$catalogue" | grep -q "<id>$ID</id>" || { zcat "$catalogue"; return 1; }
  # The catalogue carries the icon at 64 pixels at least (software centres ask for that).
  find "$WORK/compose" -path '*64x64*' -name '*.png' | grep -q . ||
    { echo "no 64x64 icon in the catalogue"; find "$WORK/compose"; return 1; }
}

man_page_renders() {
  local warnings
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$WORK/root/usr/share/man/man6/vantorel.6.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$warnings"; return 1; }
}

help_and_version() {
  local program="$WORK/root/usr/games/vantorel" out status
  for option in --help --version; do
    status=0
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$program" junk "$option" 2>"$WORK/err") || status=$?
    [ "$status" = 0 ] || { echo "$option: exit status $status"; return 1; }
    [ ! -s "$WORK/err" ] || { echo "$option wrote on stderr: $(cat "$WORK/err")"; return 1; }
    case "$option" in
      --help) [[ $out == Usage:* && $out == *"--version"* && $out == *"Ctrl+E"* ]] ;;
      --version) [[ $out == "vantorel 0.63"* ]] ;;
    esac || { echo "$option printed: $out"; return 1; }
  done
}

no_display() {
  local status=0 err
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY NO_AT_BRIDGE=1 timeout 10 \
    "$WORK/root/usr/games/vantorel" -x junk 2>&1 >/dev/null) || status=$?
  [ "$status" = 255 ] || { echo "exit status $status, not 255 (-1)"; return 1; }
  [[ $err == *"cannot open display"* ]] || { echo "stderr: $err"; return 1; }
  status=0
  err=$(DISPLAY=:31999 NO_AT_BRIDGE=1 timeout 10 "$WORK/root/usr/games/vantorel" 2>&1 >/dev/null) ||
    status=$?
  [ "$status" = 255 ] && [[ $err == *"cannot open display :31999"* ]] ||
    { echo "DISPLAY=:31999: status $status, stderr: $err"; return 1; }
}

check "the package is made" make_deb || { echo "deb: $passed passed, $((failed)) failed"; exit 1; }
check "lintian --pedantic: no error, no warning" lintian_clean
check "unpacked: program, desktop files, icons, manual page, copyright, changelog" unpack
check "desktop-file-validate" desktop_valid
check "appstreamcli validate --pedantic" metainfo_valid
check "appstreamcli compose lists the game" compose_lists_game
check "the manual page renders without warnings" man_page_renders
check "--help and --version answer without a display" help_and_version
check "without a display: cannot open display, exit status 255" no_display

echo "deb: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
