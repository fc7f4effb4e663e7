#!/usr/bin/env bash
# The settings file in a real window (a private Xvfb server, xdotool): a
# file that binds Z to Ctrl and holds a line the game cannot read. The
# damaged line is named with its file and line and skipped; pressing Z in
# play fires, and the recording holds Ctrl's bytes, not Z's; Alt+Enter
# switches to full screen and the file then says so, the player's lines
# and comments as they were; a second start comes up in full screen
# (openbox manages the windows, as a desktop would); back in a window,
# resized and moved, the window's size and place are written at the end,
# and a third start opens it so.
# Args: vshoot-binary mkdata-binary source-dir work-dir
set -uo pipefail
. "$(dirname "$0")/xvfb.bash"
vshoot=$1 work=$4
mkfixture=$(dirname "$vshoot")/tests/mkfixture
need_tools Xvfb:xvfb openbox:openbox xdotool:xdotool xwininfo:x11-utils python3:python3
rm -rf "$work"; mkdir -p "$work/data"
"$mkfixture" "$work/data" >/dev/null || exit 1
cap=7200  # two minutes; the run is ended long before

conf=$work/vshoot.conf
cat > "$conf" <<'EOF'
# my keys: Z fires
scaling = integer   # crisp pixels
this line is damaged
key Z = Ctrl
EOF

desktop "$work" 800x600x24 openbox
# HOME elsewhere: the default file is not this test's business.
export HOME=$work/home XDG_CONFIG_HOME=
start() {  # start [ARGS]: the game on the settings file, recording and tracing
  SDL_AUDIODRIVER=dummy "$vshoot" --config "$conf" --data "$work/data" --frames $cap "$@" \
    --record "$work/rec.replay" --trace "$work/window.trace" >/dev/null 2>"$work/err" &
  game=$!
  game_window
}
stop() {
  kill -TERM "$game"; wait "$game"; local st=$?; game=""
  [ $st -eq 143 ] || fail "the run ended with $st, not 143 after SIGTERM"
}
size() { xwininfo -id "$wid" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }

since=0
start --scale 1
wait_for "the logo is shown" 't["stflag"] == 0'
[ "$(cat "$work/err")" = "vshoot: $conf:3: not NAME = VALUE (line skipped)" ] ||
  fail "the damaged line is not named as expected"
echo "ok: the damaged line is named with its file and line, and skipped"
[ "$(size)" = "640x480" ] || fail "the first start is not a 640x480 window: $(size)"

xdotool key space;  wait_for "Space leaves the logo" 't["stflag"] == 1'
xdotool key space;  wait_for "Space leaves the story" 't["stflag"] == 2'
xdotool key Return; wait_for "Enter starts a game" 't["stflag"] == 3 and t["menuselect"] == 0 and t["ms_x"] == 320'
xdotool key z;      wait_for "Z fires a volley" 't["blcnt"] > 0 and 4 in t["cues"]'
xdotool key alt+Return
for _ in $(seq 100); do grep -q '^fullscreen = yes$' "$conf" && break; sleep 0.1; done
stop
grep -qw 1d "$work/rec.replay" && grep -qw 9d "$work/rec.replay" || fail "the recording holds no Ctrl bytes"
grep -qwE '2c|ac' "$work/rec.replay" && fail "the recording holds Z's own bytes"
echo "ok: Z fires through the binding; the recording holds Ctrl's bytes"
want="# my keys: Z fires
scaling = integer   # crisp pixels
this line is damaged
key Z = Ctrl
fullscreen = yes"
[ "$(cat "$conf")" = "$want" ] || fail "after Alt+Enter the settings file says:
$(cat "$conf")"
echo "ok: Alt+Enter is remembered in the settings file, the player's lines kept"

since=0
start
wait_for "the second start runs" 't["frame"] >= 30'
for _ in $(seq 50); do [ "$(size)" = "800x600" ] && break; sleep 0.1; done
[ "$(size)" = "800x600" ] || fail "the second start is not in full screen: $(size)"
echo "ok: the second start comes up in full screen"
xdotool key alt+Return
for _ in $(seq 50); do [ "$(size)" != "800x600" ] && break; sleep 0.1; done
xdotool windowsize "$wid" 720 540
for _ in $(seq 50); do [ "$(size)" = "720x540" ] && break; sleep 0.1; done
[ "$(size)" = "720x540" ] || fail "the window could not be resized: $(size)"
since=$(wc -l < "$work/.window.trace.$game.part")  # the trace grows under its temporary name
wait_for "frames go on" "t[\"frame\"] >= $since + 10"
stop
grep -q '^fullscreen = no$' "$conf" || fail "leaving full screen is not in the settings file"
grep -qE '^geometry = 720x540\+-?[0-9]+\+-?[0-9]+$' "$conf" || fail "the window's size is not in the settings file:
$(cat "$conf")"
[ "$(grep -c . "$conf")" -eq 6 ] || fail "the settings file has other lines than the six expected:
$(cat "$conf")"
since=0
start
wait_for "the third start runs" 't["frame"] >= 30'
[ "$(size)" = "720x540" ] || fail "the third start does not open the window as it was left: $(size)"
stop
echo "ok: the window's size and place are remembered"
