#!/usr/bin/env bash
# Real key presses in a real window: on a private Xvfb server, xdotool types
# Space through the logo and the story, walks the menu to the control screen
# and back, plays (arrows, Ctrl, A) and quits through the quit prompt (Esc,
# Esc, Enter). Each key waits for the game's reaction in the trace before the
# next, so nothing depends on timing. Then: the recording holds exactly the
# keyboard controller's set-1 bytes of those keys (grey arrows behind e0),
# the ship moved in 16-pixel steps, and the control screen shows the mouse as
# present in the window and absent in a headless replay of the same run.
# Args: vshoot-binary mkdata-binary source-dir work-dir
set -uo pipefail
. "$(dirname "$0")/xvfb.bash"
vshoot=$1 work=$4
mkfixture=$(dirname "$vshoot")/tests/mkfixture
need_tools Xvfb:xvfb xdotool:xdotool python3:python3 import:imagemagick convert:imagemagick
rm -rf "$work"; mkdir -p "$work/data"
"$mkfixture" "$work/data" >/dev/null || exit 1
cap=7200  # frames: two minutes at 60 per second; the quit prompt ends the run long before

desktop "$work" 800x600x24

SDL_AUDIODRIVER=dummy "$vshoot" --data "$work/data" --scale 1 --frames $cap --record "$work/rec.replay" \
  --trace "$work/window.trace" >/dev/null 2>"$work/err" &
game=$!
game_window
since=0
key() { xdotool key "$1"; }
# Hold a key until the trace shows EXPR, then let go.
hold() { xdotool keydown "$1"; wait_for "$2" "$3"; xdotool keyup "$1"; }

wait_for "the logo is shown" 't["stflag"] == 0'
key space;  wait_for "Space leaves the logo" 't["stflag"] == 1'
key space;  wait_for "Space leaves the story" 't["stflag"] == 2'
key Down;   wait_for "Down highlights the menu's sound line" 't["stflag"] == 2 and t["menuselect"] == 1'
key Down;   wait_for "Down highlights the control line" 't["menuselect"] == 2'
key Return; wait_for "Enter opens the control screen" 't["stflag"] == 3 and t["menuselect"] == 2'
ctrl_frame=$((since + 5))  # the menu's frame chose the line; the screen is drawn from the next
wait_for "the control screen stays up" "t[\"frame\"] >= $since + 10"
import -window "$wid" png:"$work/ctrl_window.png" || fail "cannot capture the window"
key Escape; wait_for "Esc returns to the menu" 't["stflag"] == 2 and t["menuselect"] == 2'
key Up;     wait_for "Up highlights the sound line" 't["menuselect"] == 1'
key Up;     wait_for "Up highlights the play line" 't["menuselect"] == 0'
key Return; wait_for "Enter starts a game" 't["stflag"] == 3 and t["menuselect"] == 0 and t["ms_x"] == 320'
play_frame=$since
hold Right     "Right moves the ship right" 't["ms_x"] >= 400'
hold Left      "Left moves it back" 't["ms_x"] <= 288'
hold Up        "Up moves it up" 't["ms_y"] <= 336'
hold Down      "Down moves it down" 't["ms_y"] >= 400'
key Control_L; wait_for "Ctrl fires a volley" 't["blcnt"] > 0 and 4 in t["cues"]'
hold a         "A starts a strike" 't["numspwp"] == 2 and t["spwpflag"] == 1'
# Play reads the arrows held and never clears their press latches: back in
# the menu, the latched Up and Down cancel out, and the quit prompt's first
# frame takes the latched Left (Right is forgotten with it) and moves to yes.
key Escape;    wait_for "Esc leaves the game" 't["stflag"] == 2 and t["menuselect"] == 0'
key Escape;    wait_for "Esc opens the quit prompt" 't["stflag"] == 4'
wait_for "the quit prompt stays up" "t[\"frame\"] >= $since + 30"
key Return
for _ in $(seq 300); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "Enter on the quit prompt did not end the run (the Left latched in play should have moved it to yes)"
wait "$game"; st=$?; game=""
[ $st -eq 0 ] || fail "the windowed run exited $st"
last=$(tail -n 1 "$work/window.trace" | python3 -c 'import json,sys; print(json.load(sys.stdin)["frame"])')
[ "$last" -lt $cap ] || fail "the run ended at the frame cap, not at the quit prompt"
echo "ok: the game reacted to every key (play from frame $play_frame, quit at frame $last)"

# The recorded bytes, as key presses and releases. The X server's auto-repeat
# of a held key shows as repeated make codes, which the keyboard handler
# ignores; they are folded here.
python3 - "$work/rec.replay" <<'EOF' || fail "the recording is not the keys typed"
import sys
def check(ok, why):
    if not ok:
        sys.exit(why)
plain = {0x39: "Space", 0x1c: "Enter", 0x01: "Esc", 0x1d: "Ctrl", 0x1e: "A"}
grey = {0x48: "Up", 0x50: "Down", 0x4b: "Left", 0x4d: "Right"}
stream, last = [], 0
for n, line in enumerate(open(sys.argv[1]), 1):
    line = line.split("#")[0].split()
    if not line:
        continue
    frame = int(line[0])
    check(frame >= last, f"line {n}: frame {frame} after {last}")
    last = frame
    stream += [int(b, 16) for b in line[1:]]
events, held, i = [], set(), 0
while i < len(stream):
    b = stream[i]
    if b == 0xE0:
        check(i + 1 < len(stream) and stream[i + 1] & 0x7F in grey,
              f"byte {i}: e0 not followed by a grey arrow: {stream[i:i + 2]}")
        code, i = stream[i + 1], i + 2
        name = grey[code & 0x7F]
    else:
        check(b & 0x7F in plain, f"byte {i}: unexpected byte {b:02x} (an arrow without e0?)")
        code, i = b, i + 1
        name = plain[b & 0x7F]
    down = code < 0x80
    if down and name in held:
        continue  # auto-repeat
    (held.add if down else held.discard)(name)
    events.append(("+" if down else "-") + name)
typed = "Space Space Down Down Enter Esc Up Up Enter Right Left Up Down Ctrl A Esc Esc".split()
want = [e for k in typed for e in ("+" + k, "-" + k)] + ["+Enter"]
if events and events[-1] == "-Enter":
    events.pop()  # the release may come in before the last frame
if events != want:
    at = next((k for k, (a, b) in enumerate(zip(events, want)) if a != b), min(len(events), len(want)))
    sys.exit(f"event {at}: recorded {events[at:at + 4]}, typed {want[at:at + 4]}")
EOF
echo "ok: the recording holds the set-1 bytes of the keys typed (grey arrows behind e0, Ctrl 1d/9d, A 1e/9e)"

python3 - "$work/window.trace" "$play_frame" <<'EOF' || fail "the ship did not move in keyboard steps"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
play = [t for t in lines if t["frame"] >= int(sys.argv[2]) and t["stflag"] == 3]
for a, b in zip(play, play[1:]):
    if a["playerdieflag"] or b["playerdieflag"]:
        continue  # a hit and the respawn move the ship on their own
    for k in ("ms_x", "ms_y"):
        if b[k] - a[k] not in (-16, 0, 16):
            sys.exit(f"frame {b['frame']}: {k} {a[k]} -> {b[k]}")
EOF
echo "ok: the arrows moved the ship in 16-pixel steps"

# The control screen's marks are the on mark's picture with its top-left
# corner at (420, 150) keyboard, (420, 350) mouse.
pixel() { convert "$1" -format "%[pixel:p{$2}]" info:; }
win_kbd=$(pixel "$work/ctrl_window.png" 420,150) win_mouse=$(pixel "$work/ctrl_window.png" 420,350)
[ "$win_kbd" = "$win_mouse" ] || fail "the window's control screen shows no mouse mark ($win_mouse, on mark $win_kbd)"
echo "ok: in the window the control screen shows the mouse as present"
"$vshoot" --headless --data "$work/data" --frames "$ctrl_frame" --replay "$work/rec.replay" \
  --shot "$ctrl_frame:$work/ctrl_headless.png" >/dev/null 2>"$work/err" || fail "the headless replay failed"
hl_kbd=$(pixel "$work/ctrl_headless.png" 420,150) hl_mouse=$(pixel "$work/ctrl_headless.png" 420,350)
[ "$hl_kbd" = "$win_kbd" ] || fail "the headless control screen shows no keyboard mark ($hl_kbd)"
[ "$hl_mouse" != "$hl_kbd" ] || fail "the headless control screen shows a mouse mark"
echo "ok: headless the control screen shows the mouse as absent"
