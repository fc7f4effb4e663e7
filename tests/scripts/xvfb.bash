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
