#!/usr/bin/env bash
# Sound through a real sound server: a private PulseAudio with a null sink,
# the game windowed on a private Xvfb for about a minute, the sink's monitor
# recorded and lined up with --audio-out (tests/tools/sound_server_run.py).
# Checks that the whole way works and reports the dropouts, the cue-to-sound
# latency and the machine's stolen time; how few dropouts there must be is
# a timing goal, checked by bench/sound_server.sh, not here. A failed run
# (a stalled server on a busy host) is tried again, up to three times.
# Args: vshoot-binary mkdata-binary source-dir work-dir
set -uo pipefail
vshoot=$1 mkdata=$2 src=$3 work=$4
lib=$(dirname "$vshoot")/tests/libframe_times.so
for p in pulseaudio parec pactl Xvfb /usr/bin/python3; do
  command -v "$p" >/dev/null || { echo "skipped: $p is not installed (scripts/test.sh installs it)"; exit 77; }
done
/usr/bin/python3 -c 'import numpy' 2>/dev/null || { echo "skipped: python3-numpy is not installed"; exit 77; }
rm -rf "$work"; mkdir -p "$work"
"$mkdata" "$work/data" >/dev/null || { echo "FAIL: mkdata"; exit 1; }

for try in 1 2 3; do
  /usr/bin/python3 "$src/tests/tools/sound_server_run.py" --vshoot "$vshoot" --data "$work/data" \
    --frame-times-lib "$lib" --work "$work/run$try" --json "$work/figures.json"
  st=$?
  [ $st -eq 0 ] && { echo "ok: the game's sound went through PulseAudio and was lined up with --audio-out"; exit 0; }
  [ $st -eq 77 ] && exit 77
  echo "try $try did not work out; steal and load above"
done
echo "FAIL: no run through the sound server worked"
exit 1
