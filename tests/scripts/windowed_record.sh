#!/usr/bin/env bash
# A windowed run with --record replays identically headless: same trace,
# line for line, even when the windowed run stalls for a second (a dragged
# window, a busy machine). Runs the window on a private Xvfb server with
# SDL's silent audio driver.
# Args: vshoot-binary mkdata-binary source-dir work-dir
set -uo pipefail
. "$(dirname "$0")/xvfb.bash"
vshoot=$1 work=$4
mkfixture=$(dirname "$vshoot")/tests/mkfixture
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (apt-get install xvfb)"; exit 1; }
rm -rf "$work"; mkdir -p "$work/data"
"$mkfixture" "$work/data" || exit 1

# Logo and story skipped, then play from frame 4; a few moves and shots.
cat > "$work/in.replay" <<'EOF'
1 39 b9
2 39 b9
4 1c 9c
40 4b
90 cb 1d
120 9d 4d
200 cd
EOF

trap 'kill $xvfb 2>/dev/null' EXIT
start_xvfb "$work" 800x600x24 || { echo "Xvfb did not start"; exit 1; }

DISPLAY="$display" SDL_AUDIODRIVER=dummy "$vshoot" --data "$work/data" --frames 300 \
  --replay "$work/in.replay" --record "$work/rec.replay" --trace "$work/window.trace" >/dev/null 2>"$work/err" &
game=$!
sleep 2
kill -STOP $game 2>/dev/null && sleep 1 && kill -CONT $game 2>/dev/null
wait $game; st=$?
[ $st -eq 0 ] || { echo "FAIL: the windowed run exited $st: $(cat "$work/err")"; exit 1; }

"$vshoot" --headless --data "$work/data" --frames 300 --replay "$work/rec.replay" \
  --trace "$work/headless.trace" >/dev/null 2>&1 || { echo "FAIL: the headless replay failed"; exit 1; }
if ! cmp -s "$work/window.trace" "$work/headless.trace"; then
  echo "FAIL: the recording does not replay identically; first difference:"
  python3 -c '
import json, sys
a, b = ([json.loads(l) for l in open(f)] for f in sys.argv[1:3])
for x, y in zip(a, b):
    keys = [k for k in x if x[k] != y.get(k)]
    if keys:
        print("frame", x["frame"], "; ".join(f"{k}: {x[k]} windowed, {y.get(k)} replayed" for k in keys))
        break
else:
    print(len(a), "windowed lines,", len(b), "replayed")
' "$work/window.trace" "$work/headless.trace"
  exit 1
fi
echo "ok: the windowed recording replays identically"
