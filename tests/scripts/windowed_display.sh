#!/usr/bin/env bash
# The window on a 1366x768 desktop (a private Xvfb server with openbox):
# - full screen in the sharp mode fills at least 95% of the screen's height
#   with a 4:3 picture, measured on a screenshot of the X screen;
# - Alt+Enter switches full screen on and off with no key byte recorded and
#   no change of the game's state;
# - F12 saves a PNG equal to --shot of the same frame in a headless replay;
# - a minimised window holds the game still until it is back;
# - --scale 3 does not fit: the window is reduced, with one line saying so.
# Args: vshoot-binary mkdata-binary source-dir work-dir
set -uo pipefail
. "$(dirname "$0")/xvfb.bash"
vshoot=$1 mkdata=$2 work=$4
need_tools Xvfb:xvfb openbox:openbox xdotool:xdotool xwininfo:x11-utils python3:python3 import:imagemagick convert:imagemagick compare:imagemagick
rm -rf "$work"; mkdir -p "$work/data" "$work/pics"
"$mkdata" "$work/data" >/dev/null || exit 1  # the free pack: its menu picture fills the screen

desktop "$work" 1366x768x24 openbox

since=0
wait_for() {
  local frame
  frame=$(python3 "$(dirname "$0")/wait_trace.py" "$work/$trace" "$since" "$game" "$2" 2>&1) || fail "$1 ($frame)"
  since=$frame
}
# The trace as it grows: under its temporary name until the run ends.
frames() { local f="$work/.$trace.$game.part"; [ -e "$f" ] || f="$work/$trace"; wc -l < "$f"; }
start() {  # start ARGS...: a windowed run, its window found
  since=0
  SDL_AUDIODRIVER=dummy XDG_PICTURES_DIR="$work/pics" "$vshoot" --data "$work/data" --frames 7200 \
    --trace "$work/$trace" "$@" >"$work/out" 2>"$work/err" &
  game=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^vshoot$' | head -n 1)
  [ -n "$wid" ] || fail "no vshoot window appeared"
}
stop() {  # the quit prompt: Esc, Left (yes), Enter
  xdotool key Escape; wait_for "Esc opens the quit prompt" 't["stflag"] == 4'
  xdotool key Left; sleep 0.2; xdotool key Return
  for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  wait "$game"; local st=$?; game=""
  [ $st -eq 0 ] || fail "the run exited $st"
}
size() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

# Full screen, sharp: the menu (reached by a replay) measured on the X screen.
trace=full.trace
printf '1 39 b9\n2 39 b9\n' > "$work/menu.replay"
start --fullscreen --replay "$work/menu.replay"
wait_for "the menu is up" 't["stflag"] == 2 and t["frame"] >= 30'
import -window root png:"$work/screen.png" || fail "cannot capture the X screen"
"$vshoot" --headless --data "$work/data" --replay "$work/menu.replay" --frames 30 --shot 30:"$work/menu.png" \
  >/dev/null 2>&1 || fail "the headless menu shot failed"
python3 - "$(convert "$work/screen.png" -trim info:)" "$(convert "$work/menu.png" -trim info:)" <<'EOF' || fail "the full screen is not filled"
import re, sys
def box(info):  # "name PNG WxH PWxPH+X+Y ..."
    w, h, _, _, x, y = map(int, re.search(r" (\d+)x(\d+) (\d+)x(\d+)\+(\d+)\+(\d+) ", info).groups())
    return w, h, x, y
sw, sh, sx, sy = box(sys.argv[1])
pw, ph, px, py = box(sys.argv[2])
s = sh / ph  # the picture's scale on the screen
print(f"lit area {sw}x{sh}+{sx}+{sy} on 1366x768; the picture's content {pw}x{ph}; scale {s:.3f}")
if 480 * s < 0.95 * 768:
    sys.exit(f"the picture is {480 * s:.0f} rows high, less than 95% of 768")
if abs(sw / s - pw) > 2:
    sys.exit(f"not 4:3: {sw} columns at scale {s:.3f} are {sw / s:.1f} picture columns, not {pw}")
left = (1366 - 640 * s) / 2
if abs(sx - (left + px * s)) > 2:
    sys.exit(f"not centred: the content starts at column {sx}, {left + px * s:.0f} expected")
EOF
echo "ok: full screen (sharp) fills the height of 1366x768 with a 4:3 picture"
stop

# Alt+Enter, F12 and a minimised window in one windowed run.
trace=window.trace
start --record "$work/rec.replay"
[ "$(size "$wid")" = "948x711" ] || fail "the window is $(size "$wid"), not 948x711 (the largest 4:3 window that fits 1366x768 with its frame)"
xdotool windowfocus --sync "$wid" 2>/dev/null
wait_for "the logo is shown" 't["stflag"] == 0'
xdotool key space; wait_for "Space leaves the logo" 't["stflag"] == 1'
xdotool key space; wait_for "Space leaves the story" 't["stflag"] == 2'
menu_from=$since
xdotool key alt+Return
for _ in $(seq 50); do [ "$(size "$wid")" = "1366x768" ] && break; sleep 0.1; done
[ "$(size "$wid")" = "1366x768" ] || fail "Alt+Enter did not switch to full screen (the window is $(size "$wid"))"
wait_for "frames go on in full screen" "t[\"frame\"] >= $since + 20"
xdotool key alt+Return
for _ in $(seq 50); do [ "$(size "$wid")" = "948x711" ] && break; sleep 0.1; done
[ "$(size "$wid")" = "948x711" ] || fail "Alt+Enter did not switch back to the window ($(size "$wid"))"
wait_for "frames go on in the window" "t[\"frame\"] >= $since + 20"
echo "ok: Alt+Enter switches full screen on and off"

xdotool key F12
for _ in $(seq 50); do grep -q 'screenshot of frame' "$work/out" && break; sleep 0.1; done
line=$(grep 'screenshot of frame' "$work/out") || fail "F12 printed no line"
shot_frame=$(sed -n 's/.*screenshot of frame \([0-9]*\) saved to .*/\1/p' <<<"$line")
shot_file=$(sed -n 's/.* saved to //p' <<<"$line")
case "$shot_file" in "$work/pics/vshoot/vshoot-"*.png) ;; *) fail "the screenshot went to $shot_file" ;; esac
[ -s "$shot_file" ] || fail "no file at $shot_file"

xdotool windowminimize "$wid"
sleep 0.5; held=$(frames); sleep 1
[ "$(frames)" -eq "$held" ] || fail "frames ran while the window was minimised ($held, then $(frames))"
xdotool windowactivate "$wid" 2>/dev/null || xdotool windowmap "$wid"
wait_for "the game runs on once the window is back" "t[\"frame\"] >= $held + 10"
echo "ok: a minimised window holds the game ($held frames, none while away)"
xdotool windowfocus --sync "$wid" 2>/dev/null
stop
menu_to=$(tail -n 1 "$work/$trace" | python3 -c 'import json,sys; print(json.load(sys.stdin)["frame"])')

python3 - "$work/rec.replay" <<'EOF' || fail "the window's keys reached the keyboard handler"
import sys
stream = [int(b, 16) for l in open(sys.argv[1]) for b in l.split("#")[0].split()[1:] if " j " not in l]
# Space Space, then the quit prompt's Esc, Left (e0 4b) and Enter: nothing
# of Alt+Enter (38, 1c) or F12 (58).
want = [0x39, 0xb9, 0x39, 0xb9, 0x01, 0x81, 0xe0, 0x4b, 0xe0, 0xcb, 0x1c]
if stream[:len(want)] != want or len(stream) > len(want) + 1:
    sys.exit("recorded " + " ".join(f"{b:02x}" for b in stream))
EOF
python3 - "$work/$trace" "$menu_from" <<'EOF' || fail "Alt+Enter changed the game's state"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
menu = [t for t in lines if t["frame"] >= int(sys.argv[2]) and t["stflag"] == 2]
for t in menu:
    if t["menuselect"] != 0 or t["cues"]:
        sys.exit(f"frame {t['frame']}: menuselect {t['menuselect']}, cues {t['cues']}")
EOF
echo "ok: no byte of Alt+Enter or F12 was recorded and the menu stayed as it was"

"$vshoot" --headless --data "$work/data" --replay "$work/rec.replay" --frames "$shot_frame" \
  --shot "$shot_frame:$work/replayed.png" >/dev/null 2>&1 || fail "the headless replay failed"
diff=$(compare -metric AE "$shot_file" "$work/replayed.png" null: 2>&1)
[ "$diff" = "0" ] || fail "the F12 screenshot of frame $shot_frame differs from --shot in $diff pixels"
echo "ok: F12 saved frame $shot_frame exactly as --shot does"

# Too large a window is reduced to what fits, with one line. --vsync on a
# display whose rate SDL does not know (Xvfb: 0) says so, not "0 Hz".
trace=scale.trace
SDL_AUDIODRIVER=dummy "$vshoot" --data "$work/data" --frames 3 --scale 3 --vsync >"$work/out" 2>"$work/err" \
  || fail "the --scale 3 run failed"
grep -q -- '--scale 3 does not fit the desktop (1366x768), using --scale 1' "$work/err" \
  || fail "no line about --scale 3: $(cat "$work/err")"
grep -q -- " 0 Hz" "$work/err" && fail "--vsync names a rate of 0 Hz: $(cat "$work/err")"
echo "ok: --scale 3 on 1366x768 opens at 1x, saying so; --vsync names no rate of 0 Hz"
