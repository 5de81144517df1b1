#!/usr/bin/env bash
# Keys are let go when the main window loses the keyboard: a side key held when the About box
# opens, or when another program's window is activated, and released there is let go for the
# game. Back in the main window the other side key moves the piece at once (two held side keys
# would cancel out and leave it standing).
set -u
. "$(dirname "$0")/lib.sh"

# piece_at_x: the falling piece stands at x = want_x (column (want_x - 80) / 40).
piece_at_x() {
  local r
  r=$(piece_rect)
  set -- $r
  [ $# -eq 4 ] && [ "$1" = "$want_x" ] && [ "$3" = 40 ]
}

for elsewhere in about-box other-window; do
  case $elsewhere in
    about-box) what="the About box" ;;
    other-window) what="another program's window" ;;
  esac
  if ! game_start_focused "$GAME_EXE"; then
    fail "the main window appears and takes the focus ($what)"
    continue
  fi
  xdotool key ctrl+e
  want_x=200
  poll 5 piece_at_x || note "no piece at the spawn cell: $(piece_rect)"
  xdotool keydown d
  want_x=320
  if ! poll 3 piece_at_x; then
    xdotool keyup d
    fail "a held D takes the piece to column 6 before $what takes the keyboard"
    game_stop
    continue
  fi
  case $elsewhere in
    about-box)
      xdotool key alt+h
      sleep 0.3
      xdotool key a
      window_info "$ABOUT_CAPTION" 10 || note "no About box"
      xdotool keyup d
      xdotool key Escape
      probe gone "$ABOUT_CAPTION" 5 >/dev/null || note "the About box did not close"
      ;;
    other-window)
      xmessage -name vantorel-other -geometry +0+0 other >/dev/null 2>&1 &
      other_pid=$!
      other=""
      for _ in $(seq 1 50); do
        other=$(xdotool search --onlyvisible --classname vantorel-other 2>/dev/null | head -n 1)
        [ -n "$other" ] && break
        sleep 0.1
      done
      [ -n "$other" ] && xdotool windowactivate --sync "$other" >/dev/null 2>&1
      window_info "$MAIN_CAPTION" 5
      [ "$WIN_FOREGROUND" = 0 ] || note "the main window kept the foreground"
      xdotool keyup d
      kill "$other_pid" 2>/dev/null
      wait "$other_pid" 2>/dev/null
      ;;
  esac
  focus_main || note "the main window did not get the keyboard back"
  xdotool keydown a
  want_x=120
  poll 3 piece_at_x
  moved=$?
  xdotool keyup a
  note "piece at $(piece_rect) after A"
  check "D held while $what takes the keyboard and released there is let go: A then moves the piece to column 1" [ $moved -eq 0 ]
  xdotool key ctrl+x
  game_wait_exit 15 >/dev/null
  game_stop
done
exit $E2E_FAILED
