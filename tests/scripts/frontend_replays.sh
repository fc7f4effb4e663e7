#!/usr/bin/env bash
# The front-end replays (tests/replays/frontend_*.replay) run headless on the
# minimal fixture data, and the state keys of their traces are checked
# against the screen timings the game must keep. These checks hold on any
# data set; replays.sh compares the whole traces on the free data pack.
set -uo pipefail
vshoot=$1 src=$3 work=$4
mkfixture=$(dirname "$vshoot")/tests/mkfixture
rm -rf "$work"; mkdir -p "$work/data"
"$mkfixture" "$work/data" || exit 1
for replay in "$src"/tests/replays/frontend_*.replay; do
  n=$(basename "$replay" .replay)
  args=$(sed -n '1s/^# args://p' "$replay")
  # shellcheck disable=SC2086
  "$vshoot" --headless --data "$work/data" --replay "$replay" --trace "$work/$n.trace" $args || {
    echo "FAIL $n: vshoot exited with status $?"; exit 1; }
done
python3 - "$work" <<'EOF'
import json, sys
work = sys.argv[1]
fails = 0

def trace(name):
    return [json.loads(l) for l in open(f"{work}/{name}.trace")]

def check(name, what, ok):
    global fails
    print(("ok  " if ok else "FAIL ") + f"{name}: {what}")
    fails += not ok

def black_hash():
    h = 0xcbf29ce484222325
    for _ in range(640 * 480):
        h = (h * 0x100000001b3) % 2**64  # xor with 0 changes nothing
    return f"{h:016x}"

BLACK = black_hash()

t = trace("frontend_idle")
check("idle", "logo frames 1..99 at rates 0..98, stflag 0",
      all(t[n - 1]["stflag"] == 0 and t[n - 1]["dac"] == n - 1 for n in range(1, 100)))
check("idle", "frame 100 at full brightness leaves for the story",
      t[99]["stflag"] == 1 and t[99]["dac"] == 100)
check("idle", "story frames 101..1221", all(t[n - 1]["stflag"] == 1 for n in range(101, 1222)))
check("idle", "the story's 1122nd frame (1222) leaves for the menu", t[1221]["stflag"] == 2)
check("idle", "menu from frame 1223 on line 0",
      all(f["stflag"] == 2 and f["menuselect"] == 0 for f in t[1222:]))
check("idle", "the story scrolls: each frame differs from the one before while text shows",
      all(t[n - 1]["frame_hash"] != t[n - 2]["frame_hash"] for n in range(102, 1100)))

t = trace("frontend_logo_space")
check("logo_space", "Space on frame 1: story at full brightness",
      t[0]["stflag"] == 1 and t[0]["dac"] == 100 and t[1]["stflag"] == 1)

t = trace("frontend_story_keys")
check("story_keys", "Space and Esc in one story frame: the menu, and the run goes on",
      len(t) == 6 and t[2]["stflag"] == 2 and all(f["stflag"] == 2 for f in t[2:]))

t = trace("frontend_story_esc")
check("story_esc", "Esc in the story ends the program after that frame",
      len(t) == 5 and t[4]["stflag"] == 1)

t = trace("frontend_quit")
f = lambda n: t[n - 1]
check("quit", "up on line 0 gives 5, down on 5 gives 0",
      f(4)["menuselect"] == 5 and f(6)["menuselect"] == 0 and f(7)["menuselect"] == 5)
check("quit", "Enter on line 5: state 3, one black frame, then the prompt",
      f(8)["stflag"] == 3 and f(9)["stflag"] == 4 and f(9)["frame_hash"] == BLACK
      and f(8)["frame_hash"] != BLACK and f(10)["frame_hash"] != BLACK)
check("quit", "Esc in the prompt: the menu on line 5; Esc there: the prompt",
      f(11)["stflag"] == 2 and f(12)["menuselect"] == 5 and f(13)["stflag"] == 4)
check("quit", "left then Enter ends the program at frame 17", len(t) == 17 and f(17)["stflag"] == 4)

t = trace("frontend_settings")
f = lambda n: t[n - 1]
ok = True
for line, (opened, esc) in enumerate([(5, 8), (11, 14), (17, 20), (23, 26)], start=1):
    ok &= all(f(n)["stflag"] == 3 and f(n)["menuselect"] == line for n in range(opened, esc))
    ok &= f(esc)["stflag"] == 2 and f(esc)["menuselect"] == line
    ok &= f(esc + 1)["stflag"] == 2 and f(esc + 1)["menuselect"] == line
check("settings", "each screen until Esc, then the menu on its own line", ok)

t = trace("frontend_sound")
f = lambda n: t[n - 1]
check("sound", "right held 30 frames on the effects line: cue 4 in each",
      all(f(n)["cues"] == [4] for n in range(6, 36)) and f(36)["cues"] == [] and f(5)["cues"] == [])
check("sound", "the volume reaches 54 after 22 frames and stays",
      all(f(n)["leftvolum"] == min(32 + n - 5, 54) for n in range(6, 36))
      and f(26)["leftvolum"] == 53 and f(27)["leftvolum"] == 54)
check("sound", "left held on the music line: sb_mod_volume 15 after 8 frames, no cue",
      all(f(n)["sb_mod_volume"] == min(7 + n - 37, 15) for n in range(38, 50))
      and f(44)["sb_mod_volume"] == 14 and f(45)["sb_mod_volume"] == 15
      and all(f(n)["cues"] == [] for n in range(37, 54)))
check("sound", "Space toggles music, then effects",
      f(51)["musicflag"] == 0 and f(53)["effectflag"] == 0 and f(52)["effectflag"] == 1)
check("sound", "with effects off the volumes still step, silently",
      [f(n)["leftvolum"] for n in (54, 55, 56, 57)] == [53, 52, 51, 51]
      and all(f(n)["cues"] == [] for n in range(54, 58)))
check("sound", "Esc: the menu on line 1", f(58)["stflag"] == 2 and f(58)["menuselect"] == 1)
sys.exit(1 if fails else 0)
EOF
