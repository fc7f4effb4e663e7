#!/bin/bash
# sox, a reader independent of ours, takes the pack's six effects as
# 11000 Hz, 8-bit, mono WAV files and reads every sample of them.
# Arguments: vshoot-binary mkdata-binary source-dir work-dir.
set -u
mkdata=$2
work=$4

fail() {
  echo "audio_pack_sox: $*" >&2
  exit 1
}

command -v sox >/dev/null && command -v soxi >/dev/null || fail "sox is not installed"
rm -rf "$work" && mkdir -p "$work/pack" || fail "cannot make $work/pack"
"$mkdata" "$work/pack" || fail "mkdata failed"

for name in test1 test3 test4 th2 l1 thunder; do
  file="$work/pack/$name.wav"
  [ -f "$file" ] || fail "$name.wav was not written"
  [ "$(soxi -t "$file")" = wav ] || fail "$name.wav: not a WAV file to sox"
  [ "$(soxi -r "$file")" = 11000 ] || fail "$name.wav: rate $(soxi -r "$file"), not 11000"
  [ "$(soxi -c "$file")" = 1 ] || fail "$name.wav: $(soxi -c "$file") channels, not 1"
  [ "$(soxi -b "$file")" = 8 ] || fail "$name.wav: $(soxi -b "$file") bits, not 8"
  [ "$(soxi -e "$file")" = "Unsigned Integer PCM" ] || fail "$name.wav: encoding $(soxi -e "$file")"
  samples=$(soxi -s "$file")
  bytes=$(stat -c %s "$file")
  [ "$samples" -gt 0 ] && [ $((bytes - 44)) -eq "$samples" ] ||
    fail "$name.wav: sox counts $samples samples in $bytes bytes"
  # Decoding the whole file must work, and stay short of full scale (the
  # laser, on every volley, is the quietest, near 0.17).
  stats=$(sox "$file" -n stat 2>&1) || fail "$name.wav: sox cannot decode it: $stats"
  read_back=$(echo "$stats" | awk '/^Samples read/ {print $3}')
  [ "$read_back" = "$samples" ] || fail "$name.wav: sox decoded $read_back of $samples samples"
  peak=$(echo "$stats" | awk '/^Maximum amplitude/ {print $3}')
  awk -v p="$peak" 'BEGIN { exit !(p > 0.1 && p < 0.99) }' || fail "$name.wav: peak $peak"
done
echo "audio_pack_sox: six effects read by sox as 11000 Hz 8-bit mono"
