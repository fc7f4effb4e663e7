#!/usr/bin/env bash
# The window's pixels on a 1920x1080 screen (a private Xvfb server with
# openbox, which places the full-screen window) equal
# the --shot picture of the same frame scaled by the scaler's reference, in
# every scaling mode, full screen: on the window surface that our own
# scaler fills (the default without a graphics processor), and through
# SDL's renderer (SDL_RENDER_DRIVER=software, the path a graphics
# processor takes, its scaling done by SDL as before). The screen is
# captured with import while the menu is up; its diamonds turn, so the
# capture must equal the scaling of one of the frames 30..45 (the window
# runs on the same frame clock as a headless run).
# Args: vshoot-binary mkdata-binary source-dir work-dir
set -uo pipefail
. "$(dirname "$0")/xvfb.bash"
vshoot=$1 mkdata=$2 work=$4
reference="$(dirname "$work")/scale_reference"
need_tools Xvfb:xvfb openbox:openbox import:imagemagick convert:imagemagick python3:python3
[ -x "$reference" ] || { echo "no $reference (build the tests)"; exit 1; }
rm -rf "$work"; mkdir -p "$work/data"
"$mkdata" "$work/data" >/dev/null || exit 1

desktop "$work" 1920x1080x24 openbox

printf '1 39 b9\n2 39 b9\n' > "$work/menu.replay"
shots=()
for f in $(seq 30 45); do shots+=(--shot "$f:$work/menu$f.png"); done
"$vshoot" --headless --data "$work/data" --replay "$work/menu.replay" --frames 45 "${shots[@]}" \
  >/dev/null 2>&1 || fail "the headless menu shots failed"
for f in $(seq 30 45); do
  convert "$work/menu$f.png" -depth 8 rgb:"$work/menu$f.rgb" || fail "cannot read the shot of frame $f"
done
for mode in sharp integer stretch; do
  for f in $(seq 30 45); do
    "$reference" "$mode" 1920 1080 "$work/menu$f.rgb" "$work/want-$mode-$f.rgb" || fail "the reference failed"
  done
done

check() {  # check PATH-NAME MODE [ENV...]
  local path=$1 mode=$2; shift 2
  rm -f "$work/trace"
  env SDL_AUDIODRIVER=dummy "$@" "$vshoot" --data "$work/data" --frames 7200 --fullscreen --scaling "$mode" \
    --replay "$work/menu.replay" --trace "$work/trace" >/dev/null 2>"$work/err" &
  game=$!
  python3 "$(dirname "$0")/wait_trace.py" "$work/trace" 0 "$game" 't["frame"] >= 32' >/dev/null 2>&1 \
    || fail "$path $mode: the menu did not come up"
  import -window root -depth 8 rgb:"$work/screen.rgb" || fail "cannot capture the screen"
  kill "$game"; wait "$game" 2>/dev/null; game=""
  python3 - "$work/screen.rgb" "$path $mode" "$work"/want-"$mode"-*.rgb <<'PY' || fail "$path $mode: the window's pixels differ"
import sys
got = open(sys.argv[1], "rb").read()
best = None
for name in sys.argv[3:]:
    want = open(name, "rb").read()
    if len(got) != len(want):
        sys.exit(f"{sys.argv[2]}: {len(got)} bytes captured, {len(want)} expected")
    if got == want:
        sys.exit(0)
    bad = [i // 3 for i in range(0, len(got), 3) if got[i:i + 3] != want[i:i + 3]]
    if best is None or len(bad) < len(best[0]):
        best = (bad, name)
bad, name = best
sys.exit(f"{sys.argv[2]}: equal to no frame's reference; the nearest, {name.rsplit('-', 1)[1]}, "
         f"differs in {len(bad)} pixels, the first at {bad[0] % 1920},{bad[0] // 1920}")
PY
  echo "ok: $path, $mode: the window shows the reference scaling of the shot"
}

for mode in sharp integer stretch; do check "window surface" "$mode"; done
for mode in sharp integer stretch; do check "SDL's renderer" "$mode" SDL_RENDER_DRIVER=software; done
