#!/usr/bin/env bash
# Alt+Enter swallows the whole Enter press or none of it: on a private Xvfb
# server, in the menu, Alt goes down, then Enter (full screen), then Alt is
# let go while Enter stays held through its auto-repeat, then Enter goes up.
# The recording then holds no key without its break, and the next plain
# Enter acts (it starts a game from the menu's first line).
# Args: vshoot-binary mkdata-binary source-dir work-dir
set -uo pipefail
. "$(dirname "$0")/xvfb.bash"
vshoot=$1 work=$4
mkfixture=$(dirname "$vshoot")/tests/mkfixture
need_tools Xvfb:xvfb xdotool:xdotool python3:python3
rm -rf "$work"; mkdir -p "$work/data"
"$mkfixture" "$work/data" >/dev/null || exit 1

desktop "$work" 800x600x24
SDL_AUDIODRIVER=dummy "$vshoot" --data "$work/data" --frames 7200 --record "$work/rec.replay" \
  --trace "$work/window.trace" >/dev/null 2>"$work/err" &
game=$!
game_window
since=0
# Let the game run on for N frames (auto-repeat has time to come).
frames() { wait_for "$1 frames go by" "t[\"frame\"] >= $since + $1"; }

wait_for "the logo is shown" 't["stflag"] == 0'
xdotool key space; wait_for "Space leaves the logo" 't["stflag"] == 1'
xdotool key space; wait_for "Space leaves the story" 't["stflag"] == 2 and t["menuselect"] == 0'
xdotool keydown Alt_L; frames 5
xdotool keydown Return; frames 40
xdotool keyup Alt_L; frames 40
xdotool keyup Return; frames 10
# The trace as it grows: under its temporary name until the run ends.
live_trace() { local f; f=$(ls "$work"/.window.trace.*.part 2>/dev/null | head -n 1); echo "${f:-$work/window.trace}"; }
last_stflag() {
  python3 -c "import json,sys; print(json.loads([l for l in open(sys.argv[1]) if l.endswith('\n')][-1])['stflag'])" \
    "$(live_trace)"
}
[ "$(last_stflag)" = 2 ] || fail "Alt+Enter reached the menu: $(grep -v '^#' "$work/rec.replay" | tr '\n' '|')"
xdotool key Return
wait_for "the next plain Enter starts a game" 't["stflag"] == 3 and t["menuselect"] == 0'
kill -TERM "$game"; wait "$game"; st=$?; game=""
[ $st -eq 143 ] || fail "SIGTERM ended the run with $st"

# Every make in the recording has its break after it (e0 prefixes aside).
python3 - "$work/rec.replay" <<'PY' || fail "a key without its break: $(grep -v '^#' "$work/rec.replay" | tr '\n' '|')"
import sys
held = set()
for line in open(sys.argv[1]):
    words = line.split('#')[0].split()
    if len(words) < 2 or words[1] == 'j':
        continue
    for w in words[1:]:
        b = int(w, 16)
        if b == 0xE0:
            continue
        (held.discard if b & 0x80 else held.add)(b & 0x7F)
sys.exit(1 if held else 0)
PY
echo "ok: Alt+Enter with Enter held through Alt's release: no key without its break, the next Enter acts"
