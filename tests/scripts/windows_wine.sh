#!/usr/bin/env bash
# The Windows build under Wine. scripts/windows.sh cross-builds build-win/
# (its libraries once) and the zip; then vshoot.exe, unpacked from the zip
# and run in a Wine prefix of its own (build-win/wineprefix):
# - headless on every regression replay gives the Linux build's trace, byte
#   for byte, and the same --audio-out WAV;
# - a windowed start under Xvfb shows the menu: the X screen holds exactly
#   --shot of the same frame, and closing the window ends the run (status 0)
#   with its trace whole;
# - a start without data names the missing file, and the folders looked
#   in, on the standard error stream (exit 1); started without a console,
#   the same text in a message box;
# - Ctrl+C in a terminal ends a run after the frame with status 130, its
#   trace and WAV whole.
# 77 (skipped) where Wine cannot be installed (neither root nor sudo).
# Args: vshoot-binary mkdata-binary source-dir work-dir
set -uo pipefail
. "$(dirname "$0")/xvfb.bash"
vshoot=$1 mkdata=$2 src=$3 work=$4
fail() { echo "FAIL: $*"; [ -s "$work/err" ] && sed 's/^/  vshoot.exe: /' "$work/err" | head -20; exit 1; }

if [ "$(id -u)" -ne 0 ] && ! sudo -n true 2>/dev/null; then
  echo "SKIP: installing Wine needs root or sudo"; exit 77
fi
"$src/scripts/need.sh" windows_wine wine wine64 xvfb xdotool x11-utils imagemagick unzip tmux >/dev/null 2>&1 ||
  fail "cannot install Wine and the X tools"

rm -rf "$work"; mkdir -p "$work/linux" "$work/win" "$work/empty"
start=$(date +%s)
VSHOOT_HOST_BUILD=$(dirname "$vshoot") "$src/scripts/windows.sh" >"$work/build.log" 2>&1 ||
  { tail -n 30 "$work/build.log"; fail "scripts/windows.sh failed"; }
version=$(sed -n 's/^project(vshoot VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
zip=$src/build-win/vshoot-$version-win64.zip
[ -f "$zip" ] || fail "no $zip"
echo "ok: scripts/windows.sh built $(basename "$zip") ($(du -h "$zip" | cut -f1)) in $(($(date +%s) - start)) s"
(cd "$work" && unzip -q "$zip") || fail "cannot unzip $zip"
game=$work/vshoot-$version-win64
for f in vshoot.exe README.txt data/gpics.pcx data/deatmetl.mod; do
  [ -f "$game/$f" ] || fail "the zip has no $f"
done
if objdump -p "$game/vshoot.exe" | grep -i 'DLL Name' | grep -viE 'kernel32|user32|gdi32|winmm|imm32|ole32|oleaut32|version|advapi32|setupapi|shell32|msvcrt|api-ms-win|ws2_32|cfgmgr32|dinput8|dxguid|uuid'; then
  fail "vshoot.exe needs a DLL the zip does not hold (above)"
fi

# Wine's own prefix, made once; a wine server kept for the whole test. The
# X server comes first: Wine's desktop process, started with the first
# program, keeps the display it was given.
start_xvfb "$work" 1024x768x24 || fail "Xvfb did not start"
export DISPLAY=$display SDL_AUDIODRIVER=dummy
export WINEPREFIX=$src/build-win/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$WINEPREFIX/system.reg" ] || wineboot --init >/dev/null 2>&1 || fail "cannot make the Wine prefix"
wineserver -p 2>/dev/null
run=""
cleanup() {
  [ -n "$run" ] && kill "$run" 2>/dev/null
  tmux -L "vshoot-wine-$$" kill-server 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wineserver -k 2>/dev/null
}
trap cleanup EXIT
exe() { wine "$game/vshoot.exe" "$@"; }
# whole TRACE [WAV]: the run's outputs are whole: every trace line complete
# and line n frame n; the WAV's header giving the file's own size.
whole() {
  python3 - "$@" <<'EOF'
import json, struct, sys
lines = open(sys.argv[1], "rb").read().split(b"\n")
if lines[-1] != b"":
    sys.exit("the trace's last line is cut short")
for i, line in enumerate(lines[:-1], 1):
    if json.loads(line)["frame"] != i:
        sys.exit(f"trace line {i} is not frame {i}")
said = f"{len(lines) - 1} whole trace lines"
if len(sys.argv) > 2:
    wav = open(sys.argv[2], "rb").read()
    riff, = struct.unpack_from("<I", wav, 4)
    data, = struct.unpack_from("<I", wav, 40)
    if riff != len(wav) - 8 or data != len(wav) - 44:
        sys.exit(f"the WAV's header says {riff}/{data} bytes, the file has {len(wav)}")
    said += f", {len(wav)} bytes of WAV"
print(said)
EOF
}

# 1. Every replay, headless: the same trace as the Linux build's and as the
#    expected one, and the same sound.
"$mkdata" "$work/pack" >/dev/null || fail "mkdata failed"
n_replays=0
for replay in "$src"/tests/replays/*.replay; do
  n=$(basename "$replay" .replay)
  args=$(sed -n '1s/^# args://p' "$replay")
  # shellcheck disable=SC2086
  "$vshoot" --headless --data "$work/pack" --replay "$replay" --trace "$work/linux/$n.trace" \
    --audio-out "$work/linux/$n.wav" $args >/dev/null 2>&1 || fail "$n: the Linux build failed"
  st=0
  # shellcheck disable=SC2086
  exe --headless --data "$work/pack" --replay "$replay" --trace "$work/win/$n.trace" \
    --audio-out "$work/win/$n.wav" $args >"$work/out" 2>"$work/err" || st=$?
  [ $st -eq 0 ] || fail "$n: vshoot.exe exited with status $st"
  cmp -s "$work/linux/$n.trace" "$work/win/$n.trace" ||
    fail "$n: the trace differs from the Linux build's ($(cmp "$work/linux/$n.trace" "$work/win/$n.trace" 2>&1 | head -n1))"
  cmp -s "$src/tests/replays/$n.trace" "$work/win/$n.trace" || fail "$n: the trace differs from the expected one"
  cmp -s "$work/linux/$n.wav" "$work/win/$n.wav" ||
    fail "$n: the --audio-out WAV differs from the Linux build's ($(cmp "$work/linux/$n.wav" "$work/win/$n.wav" 2>&1 | head -n1))"
  n_replays=$((n_replays + 1))
done
[ $n_replays -gt 0 ] || fail "no replays in $src/tests/replays"
echo "ok: $n_replays replays give the Linux build's traces and WAVs"

# 2. No data: the message names the file and the folders looked in. From
#    a folder without data and no --data, the player's %APPDATA% folder and
#    the zip's data folder are looked in too (the latter moved away here).
mv "$game/data" "$game/data.away"
st=0
(cd "$work/empty" && exe --headless >"$work/out" 2>"$work/err") || st=$?
mv "$game/data.away" "$game/data"
[ $st -eq 1 ] || fail "a start without data exited $st, not 1"
grep -q 'data file "test1.wav" is missing from' "$work/err" || fail "the message names no missing file"
grep -q 'AppData.Roaming.vshoot' "$work/err" || fail "the message does not say it looked in %APPDATA%\\vshoot"
grep -q 'unpack the whole zip' "$work/err" || fail "the message does not tell where the free pack is"
echo "ok: a start without data names the missing file: $(grep -m1 'missing from' "$work/err" | cut -c1-120)..."

# 3. Ctrl+C in a terminal (a tmux pane): the run ends after its frame with
#    status 130, the trace and the WAV whole.
cat >"$work/ctrlc.sh" <<EOF
wine "$game/vshoot.exe" --headless --data "$work/pack" --replay "$src/tests/replays/play_move.replay" \\
  --frames 100000000 --trace "$work/ctrlc.trace" --audio-out "$work/ctrlc.wav" >"$work/out" 2>"$work/err"
echo \$? >"$work/ctrlc.status"
EOF
tmux -L "vshoot-wine-$$" new-session -d -x 100 -y 20 "bash $work/ctrlc.sh"
for _ in $(seq 100); do [ -s "$work/ctrlc.trace" ] && break; sleep 0.1; done
sleep 1
tmux -L "vshoot-wine-$$" send-keys C-c
for _ in $(seq 100); do [ -s "$work/ctrlc.status" ] && break; sleep 0.1; done
[ "$(cat "$work/ctrlc.status" 2>/dev/null)" = "130" ] ||
  fail "Ctrl+C ended the run with status '$(cat "$work/ctrlc.status" 2>/dev/null)', not 130"
whole "$work/ctrlc.trace" "$work/ctrlc.wav" || fail "the outputs of the run Ctrl+C ended are not whole"
echo "ok: Ctrl+C in a terminal ends the run with status 130, its trace and WAV whole"

# 4. The window, on the private X server.
wait_for() {  # CONDITION DESCRIPTION: a trace line of the windowed run
  python3 "$src/tests/scripts/wait_trace.py" "$work/window.trace" 0 "$run" "$1" >/dev/null 2>&1 || fail "$2"
}
# The menu, reached by a replay (Space, Space); its background moves, so
# the X screen, captured between two frames of the trace, must equal the
# --shot of one of the frames around that time, pixel for pixel.
printf '1 39 b9\n2 39 b9\n' >"$work/menu.replay"
exe --data "$work/pack" --scale 1 --replay "$work/menu.replay" --trace "$work/window.trace" \
  >"$work/out" 2>"$work/err" &
run=$!
wait_for 't["stflag"] == 2 and t["frame"] >= 60' "the windowed run did not reach the menu"
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^vshoot$' | head -n 1)
[ -n "$wid" ] || fail "no vshoot window appeared"
geometry=$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
  /Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h "+" x "+" y}')
[ "${geometry%%+*}" = "640x480" ] || fail "the window is ${geometry%%+*}, not 640x480 (--scale 1)"
# The trace as it grows: under its temporary name until the run ends.
live_trace() { local f; f=$(ls "$work"/.window.trace.*.part 2>/dev/null | head -n 1); echo "${f:-$work/window.trace}"; }
first=$(wc -l <"$(live_trace)")
import -window root -crop "$geometry" +repage png:"$work/screen.png" || fail "cannot capture the X screen"
last=$(($(wc -l <"$(live_trace)") + 8))
shots=()
for ((f = first; f <= last; f++)); do shots+=(--shot "$f:$work/menu-$f.png"); done
exe --headless --data "$work/pack" --replay "$work/menu.replay" --frames "$last" "${shots[@]}" \
  >/dev/null 2>&1 || fail "the headless menu shots failed"
"$vshoot" --headless --data "$work/pack" --replay "$work/menu.replay" --frames "$first" \
  --shot "$first:$work/menu-linux.png" >/dev/null 2>&1 || fail "the Linux menu shot failed"
cmp -s "$work/menu-$first.png" "$work/menu-linux.png" || fail "--shot of vshoot.exe differs from the Linux build's"
shown=""
for ((f = first; f <= last; f++)); do
  [ "$(compare -metric AE "$work/screen.png" "$work/menu-$f.png" null: 2>&1)" = "0" ] && { shown=$f; break; }
done
[ -n "$shown" ] || fail "the window (screen.png) equals no --shot of frames $first to $last"
echo "ok: the window shows the menu, equal to --shot of frame $shown"
# Closing the window (the close button's message) ends the run normally.
# A loaded machine may lose the key on its way: it is sent again every 5 s.
for _ in 1 2 3 4 5 6; do
  xdotool windowactivate --sync "$wid" 2>/dev/null
  xdotool key --window "$wid" alt+F4 2>/dev/null
  for _ in $(seq 50); do kill -0 "$run" 2>/dev/null || break 2; sleep 0.1; done
done
kill -0 "$run" 2>/dev/null && fail "the run did not end in 30 s after the window's close"
st=0; wait "$run" || st=$?; run=""
[ $st -eq 0 ] || fail "closing the window ended the run with status $st"
whole "$work/window.trace" || fail "the trace of the closed run is not whole"
echo "ok: closing the window ends the run with status 0 and its trace whole"

# 5. No data and no console: the message box says it. wine gives the
#    program the test's pipes, so the box is asked for through a start that
#    looks like the desktop's (no terminal, not headless).
mv "$game/data" "$game/data.away"
(cd "$work/empty" && exe >"$work/out" 2>"$work/err") &
run=$!
box=$(timeout 30 xdotool search --sync --onlyvisible --name '^vshoot$' | head -n 1)
[ -n "$box" ] || { mv "$game/data.away" "$game/data"; fail "no message box appeared"; }
import -window root png:"$work/box.png" 2>/dev/null
for _ in 1 2 3 4 5 6; do
  xdotool windowactivate --sync "$box" 2>/dev/null
  xdotool key --window "$box" Return 2>/dev/null
  for _ in $(seq 50); do kill -0 "$run" 2>/dev/null || break 2; sleep 0.1; done
done
kill -0 "$run" 2>/dev/null && { mv "$game/data.away" "$game/data"; fail "Enter did not close the message box in 30 s"; }
st=0; wait "$run" || st=$?; run=""
mv "$game/data.away" "$game/data"
[ $st -eq 1 ] || fail "the run with the message box exited $st, not 1"
grep -q 'data file "test1.wav" is missing from' "$work/err" || fail "the message is not on the standard error stream too"
echo "ok: without data and console, a message box tells it (box.png), and Enter closes it (exit 1)"
