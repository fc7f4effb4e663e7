#!/usr/bin/env bash
# The sound at a better card's rate (--audio-rate): the recording is
# written at that rate and carries sound above the 2.5 kHz that 5000 Hz
# output ends at; 11000 Hz, the effects' own rate, converts nothing; the
# game plays the same frames at every rate.
set -uo pipefail
vshoot=$1 mkdata=$2 src=$3 work=$4
fail() { echo "audio_rate: $*" >&2; exit 1; }
command -v sox >/dev/null || fail "sox is not installed"
rm -rf "$work" && mkdir -p "$work/pack" || fail "cannot make $work"
"$mkdata" "$work/pack" >/dev/null || fail "mkdata failed"
replay=$src/tests/replays/gameover_lives.replay
frames=600

# The header's sample rate (bytes 24..27, little-endian).
wav_rate() { od -An -tu4 -j24 -N4 "$1" | tr -d ' '; }
# RMS in dB of FILE above 2.6 kHz.
top_rms() { sox "$1" -n remix 1,2 sinc 2600 stats 2>&1 | awk '/^RMS lev dB/ {print $4}'; }

for rate in 5000 11000 44100 48000; do
  "$vshoot" --headless --data "$work/pack" --replay "$replay" --frames $frames --audio-rate=$rate \
    --trace "$work/$rate.trace" --audio-out "$work/$rate.wav" >"$work/$rate.out" 2>"$work/$rate.err" ||
    fail "the run at $rate Hz failed: $(cat "$work/$rate.err")"
  [ "$(wav_rate "$work/$rate.wav")" = $rate ] || fail "the WAV at $rate Hz says $(wav_rate "$work/$rate.wav") Hz"
  cmp -s "$work/5000.trace" "$work/$rate.trace" || fail "the game played other frames at $rate Hz"
done
grep -q "Converting sample" "$work/11000.out" && fail "at 11000 Hz an effect was converted"
grep -q "Converting sample 5" "$work/44100.out" || fail "at 44100 Hz the effects were not converted"
top=$(top_rms "$work/44100.wav")
echo "audio_rate: RMS above 2.6 kHz at 44100 Hz: $top dB"
awk -v t="$top" 'BEGIN {exit !(t > -70)}' || fail "nothing above 2.6 kHz at 44100 Hz ($top dB)"
echo "audio_rate: ok"
