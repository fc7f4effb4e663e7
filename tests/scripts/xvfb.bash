# Sourced by the windowed scripts. start_xvfb WORK SCREEN starts a private
# Xvfb server (WxHxD, no TCP) that picks a free display itself (-displayfd,
# so parallel runs never collide), waits up to five seconds for it, and sets
# $xvfb to its pid and $display to ":N"; it fails when the server has not
# said its display by then. The caller kills $xvfb on exit.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$2" -nolisten tcp 3>"$1/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$1/display" ] && break; sleep 0.1; done
  display=":$(cat "$1/display")"
  [ -s "$1/display" ]
}

# game_window: once the game ($game) has opened its window, $wid is that
# window, with the keyboard focus; the caller's fail() ends the script
# when it does not come.
game_window() {
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^vshoot$' | head -n 1)
  [ -n "$wid" ] || fail "no vshoot window appeared"
  timeout 10 xdotool windowfocus --sync "$wid" || fail "cannot give the window the keyboard focus"
}

# wait_for WHAT EXPR: the first line of $work/window.trace after frame
# $since for which the Python expression EXPR over the line `t` holds;
# $since becomes its frame (start with since=0).
wait_for() {
  local frame
  frame=$(python3 "$(dirname "${BASH_SOURCE[0]}")/wait_trace.py" "$work/window.trace" "$since" "$game" "$2" 2>&1) \
    || fail "$1 ($frame)"
  since=$frame
}
