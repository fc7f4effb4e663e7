#!/usr/bin/env bash
# The pause and the on-screen notices in a real window (a private Xvfb
# server, xdotool for the keys): Pause holds play (no trace line while it
# holds) and shows its notice over the picture until pressed again; F12
# saves the picture without the notice that says so; Alt+Enter's notice in
# full screen, larger. The window's pictures are kept in the work folder
# (pause_1x.png, shot_1x.png, full.png, pause_full.png) to be looked at.
# Args: vshoot-binary mkdata-binary source-dir work-dir
set -uo pipefail
. "$(dirname "$0")/xvfb.bash"
vshoot=$1 mkdata=$2 work=$4
need_tools Xvfb:xvfb openbox:openbox xwininfo:x11-utils xdotool:xdotool python3:python3 import:imagemagick convert:imagemagick
rm -rf "$work"; mkdir -p "$work/pics"
"$mkdata" "$work/data" >/dev/null || exit 1

desktop "$work" 1280x1024x24 openbox
size() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

XDG_PICTURES_DIR="$work/pics" SDL_AUDIODRIVER=dummy "$vshoot" --data "$work/data" --scale 1 --frames 7200 \
  --trace "$work/window.trace" >"$work/out" 2>"$work/err" &
game=$!
game_window
since=0
# The trace as it grows: under its temporary name until the run ends.
live_trace() { if [ -e "$work/.window.trace.$game.part" ]; then echo "$work/.window.trace.$game.part"; else echo "$work/window.trace"; fi; }
lines() { python3 -c 'import sys; print(sum(1 for l in open(sys.argv[1]) if l.endswith("\n")))' "$(live_trace)"; }
# The notices' pale yellow ink in a captured picture: its pixel count.
ink() { convert "$1" -fill black +opaque 'rgb(255,240,160)' -fill white -opaque 'rgb(255,240,160)' \
          -format '%[fx:round(mean*w*h)]' info:; }
# The ink's rows: "top bottom" of the pixels in that colour.
ink_rows() { convert "$1" -fill black +opaque 'rgb(255,240,160)' -fill white -opaque 'rgb(255,240,160)' -trim \
               -format '%[fx:page.y] %[fx:page.y+h]' info:; }
capture() { import -window "$1" png:"$work/$2" || fail "cannot capture $2"; }
# capture_notice WINDOW FILE: captures until the notice shows (a loaded
# machine may take a while to present the next frame), at most 5 s.
capture_notice() {
  for _ in $(seq 25); do
    capture "$1" "$2"
    [ "$(ink "$work/$2")" -gt 100 ] && return 0
    sleep 0.2
  done
  return 1
}
# still: waits until no trace line has come for half a second (at most 10 s)
# and prints the count of lines then.
still() {
  local a b
  a=$(lines)
  for _ in $(seq 20); do
    sleep 0.5; b=$(lines)
    [ "$a" = "$b" ] && { echo "$b"; return 0; }
    a=$b
  done
  return 1
}

wait_for "the logo is shown" 't["stflag"] == 0'
xdotool key space; wait_for "Space leaves the logo" 't["stflag"] == 1'
xdotool key space; wait_for "Space leaves the story" 't["stflag"] == 2'
xdotool key Return; wait_for "Enter starts a game" 't["stflag"] == 3 and t["menuselect"] == 0'
wait_for "play runs" "t[\"frame\"] >= $since + 30"

xdotool key Pause
held=$(still) || fail "Pause did not hold the frames"
sleep 1; [ "$(lines)" = "$held" ] || fail "frames ran while paused ($held, then $(lines) lines)"
capture_notice "$wid" pause_1x.png || fail "no pause notice in the window"
read -r top bottom <<<"$(ink_rows "$work/pause_1x.png")"
[ $((bottom - top)) -ge 14 ] || fail "the notice at 1x is $((bottom - top)) pixels high; 8x8 text doubled is 16"
xdotool key Pause
wait_for "Pause again lets play go on" "t[\"frame\"] > $held + 5"
capture "$wid" after_pause_1x.png
[ "$(ink "$work/after_pause_1x.png")" = 0 ] || fail "the pause notice stays after the pause"

xdotool key F12
for _ in $(seq 50); do ls "$work"/pics/vshoot/*.png >/dev/null 2>&1 && break; sleep 0.1; done
shot=$(ls "$work"/pics/vshoot/*.png 2>/dev/null | head -n 1)
[ -n "$shot" ] || fail "F12 saved no picture"
capture_notice "$wid" shot_1x.png || fail "no notice of the saved screenshot"
[ "$(ink "$shot")" = 0 ] || fail "the screenshot shows the notice"

xdotool key alt+Return
for _ in $(seq 50); do [ "$(size "$wid")" = "1280x1024" ] && break; sleep 0.1; done
[ "$(size "$wid")" = "1280x1024" ] || fail "Alt+Enter did not switch to full screen (the window is $(size "$wid"))"
capture_notice root full.png || fail "no notice of full screen"
xdotool key Pause; still >/dev/null || fail "Pause did not hold the frames in full screen"
capture_notice root pause_full.png || fail "no pause notice in full screen"
read -r top bottom <<<"$(ink_rows "$work/pause_full.png")"
[ $((bottom - top)) -ge 28 ] || fail "the notice in full screen (1280x1024) is $((bottom - top)) pixels high"
xdotool key Pause

xdotool key Escape; wait_for "Esc leaves the game" 't["stflag"] == 2'
xdotool key Escape; wait_for "Esc opens the quit prompt" 't["stflag"] == 4'
xdotool key Left; xdotool key Return
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "the quit prompt did not end the run"
wait "$game"; status=$?; game=""
[ $status = 0 ] || fail "exit status $status"
echo "windowed_notices: ok"
