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

# need_tools TOOL:PACKAGE ...: ends the script, naming the package, when a
# tool the test drives is not installed.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "${tool%%:*}" >/dev/null || { echo "${tool%%:*} is not installed (apt-get install ${tool##*:})"; exit 1; }
  done
}

# fail MESSAGE: ends the script with the game's standard error ($work/err).
fail() { echo "FAIL: $*"; [ -s "$work/err" ] && sed 's/^/  vshoot: /' "$work/err"; exit 1; }

# desktop WORK SCREEN [openbox]: the test's own screen, a private Xvfb
# (with openbox when asked: it places and frames windows as a desktop
# does), as $DISPLAY; at the script's exit the game ($game), the window
# manager and the server are ended.
end_desktop() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
}
desktop() {
  game="" wm=""
  trap end_desktop EXIT
  start_xvfb "$1" "$2" || fail "Xvfb did not start"
  export DISPLAY="$display"
  if [ "${3:-}" = openbox ]; then
    HOME="$1" openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    sleep 1
  fi
}
