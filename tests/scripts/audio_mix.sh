#!/usr/bin/env bash
# The mix of the free data pack as a player hears it: 90 s of play
# (tests/scripts/audio_mix.keys: firing all the time and dodging every
# bullet, Esc to the menu at the end) recorded with --audio-out and
# measured with sox. Prints the figures and checks them:
#   - music and effects within 3 dB of each other in RMS over the play;
#   - nothing queued still sounding 1 s after the last cue;
#   - no clipped sample at the default volumes, nor with the effects at
#     their loudest (54), also with the music two steps up (5, libxmp's
#     own level), nor with the music at 2, 32 times as loud as by default,
#     where the sound library's limiter brings the sum in;
#   - the music: under 40% of its energy below 150 Hz, left and right
#     within 2 dB.
# A second play (audio_mix_gameover.keys: two special weapons, one in the
# boss fight, then the ship holds still and the game ends) fills the play
# queue with explosions: the time they go on after the last cue is printed
# and must stay under 8 explosions' length (the queue keeps up to 16
# effects and plays them one after another, as the game's sound library
# did; so at most half of it may still wait behind the last cue).
# The same play runs several times, with the sound screen visited first
# for the same number of frames in every run: once as it is, once with the
# music off (effects alone), once with the effects off (music alone), and
# with the sliders up. Sound never changes what the game does, so every
# run plays the same frames.
set -uo pipefail
vshoot=$1 mkdata=$2 src=$3 work=$4
keys=$src/tests/scripts/audio_mix.keys
gameover_keys=$src/tests/scripts/audio_mix_gameover.keys
fail() { echo "audio_mix: $*" >&2; exit 1; }
command -v sox >/dev/null || fail "sox is not installed"
rm -rf "$work" && mkdir -p "$work/pack" || fail "cannot make $work"
"$mkdata" "$work/pack" || fail "mkdata failed"

play_start=53   # the first play frame, after the sound screen and the menu
play_end=5453   # Esc back to the menu: 5400 frames, 90 s, of play
frames=6053     # and 10 s of menu, where only what is still queued sounds

# front VARIANT: the keys from the logo to the first play frame. The sound
# screen is open for frames 6..47 in every variant.
front() {
  echo "1 39 b9"; echo "2 39 b9"; echo "4 50 d0"; echo "5 1c 9c"
  case $1 in
    effects) echo "37 50 d0"; echo "38 39 b9" ;;              # music off
    music) echo "38 39 b9" ;;                                 # effects off
    fx54) echo "6 4d"; echo "36 cd" ;;                        # effects 32 -> 54
    loud5) echo "6 4d"; echo "36 cd"; echo "37 50 d0"; echo "38 4d"; echo "40 cd" ;;  # and music 7 -> 5
    loud2) echo "6 4d"; echo "36 cd"; echo "37 50 d0"; echo "38 4d"; echo "43 cd" ;;  # and music 7 -> 2
  esac
  echo "48 01 81"; echo "50 48 c8"; echo "52 1c 9c"
}

for v in default effects music fx54 loud5 loud2 gameover; do
  if [ $v = gameover ]; then { front effects; cat "$gameover_keys"; } > "$work/$v.replay"
  else { front $v; cat "$keys"; } > "$work/$v.replay"; fi
  "$vshoot" --headless --data "$work/pack" --replay "$work/$v.replay" --frames $frames \
    --trace "$work/$v.trace" --audio-out "$work/$v.wav" >/dev/null 2>"$work/$v.err" ||
    fail "the $v run failed: $(cat "$work/$v.err")"
done

# sox's figure NAME (e.g. "RMS lev dB") over [START, END) seconds of FILE,
# for the channel column COL (4 overall, 5 left, 6 right).
stat() {
  sox "$1" -n trim "$2" "=$3" "${@:6}" stats 2>&1 | awk -v n="$4" -v c="$5" 'index($0, n) == 1 {print $c}'
}
t0=$(awk -v f=$play_start 'BEGIN {print (f - 1) / 60}')
t1=$(awk -v f=$play_end 'BEGIN {print (f - 1) / 60}')

music_rms=$(stat "$work/music.wav" "$t0" "$t1" "RMS lev dB" 4)
effects_rms=$(stat "$work/effects.wav" "$t0" "$t1" "RMS lev dB" 4)
music_pk=$(stat "$work/music.wav" "$t0" "$t1" "Pk lev dB" 4)
effects_pk=$(stat "$work/effects.wav" "$t0" "$t1" "Pk lev dB" 4)
music_l=$(stat "$work/music.wav" "$t0" "$t1" "RMS lev dB" 5)
music_r=$(stat "$work/music.wav" "$t0" "$t1" "RMS lev dB" 6)
music_mono=$(stat "$work/music.wav" "$t0" "$t1" "RMS lev dB" 4 remix 1,2)
music_low=$(stat "$work/music.wav" "$t0" "$t1" "RMS lev dB" 4 remix 1,2 sinc -150)

# How long the effects sound on after the last cue (effects-only runs: the
# last cue from the trace, the last non-zero sample from the recording),
# and the clipped samples of every run.
read -r tail gameover_tail clips <<<"$(python3 - "$work" <<'EOF'
import json, struct, sys
work = sys.argv[1]
def samples(name):
    b = open(f"{work}/{name}.wav", "rb").read()
    return struct.unpack(f"<{(len(b) - 44) // 2}h", b[44:])
def tail(name):
    last_cue = max(json.loads(l)["frame"] for l in open(f"{work}/{name}.trace") if json.loads(l)["cues"])
    s = samples(name)
    last = max((i for i, x in enumerate(s) if x), default=0) // 2
    return last / 5000 - (last_cue - 1) / 60
clips = [sum(1 for s in samples(v) if s >= 32767 or s <= -32768) for v in ("default", "fx54", "loud5", "loud2")]
print(f"{tail('effects'):.2f} {tail('gameover'):.2f}", ",".join(map(str, clips)))
EOF
)"
IFS=, read -r clip_default clip_fx54 clip_loud5 clip_loud2 <<<"$clips"

figures=$(awk -v m="$music_rms" -v e="$effects_rms" -v lo="$music_low" -v mono="$music_mono" 'BEGIN {
  printf "%.2f %.1f", e - m, 100 * 10 ^ ((lo - mono) / 10) }')
read -r difference low_share <<<"$figures"

echo "audio_mix: over the 90 s of play, at the default volumes (effects 32, music 7):"
echo "  music   RMS $music_rms dB, peak $music_pk dB, left $music_l dB, right $music_r dB"
echo "  effects RMS $effects_rms dB, peak $effects_pk dB; effects - music = $difference dB"
echo "  music energy below 150 Hz: $low_share%"
echo "  the effects fall silent $tail s after the last cue; after the game over, $gameover_tail s"
echo "  clipped samples: $clip_default at the defaults, $clip_fx54 with the effects at 54;" \
     "with the effects at 54 and the music at 5: $clip_loud5, at 2: $clip_loud2"

status=0
check() { if awk "BEGIN {exit !($2)}"; then echo "ok: $1"; else echo "FAIL: $1"; status=1; fi; }
check "music and effects within 3 dB in RMS" "$difference <= 3 && $difference >= -3"
check "nothing sounds 1 s after the last cue" "$tail < 1"
check "no clipped sample at the default volumes" "$clip_default == 0"
check "no clipped sample with the effects at 54" "$clip_fx54 == 0"
check "no clipped sample with the effects at 54 and the music at 5" "$clip_loud5 == 0"
check "no clipped sample with the effects at 54 and the music at 2" "$clip_loud2 == 0"
boom=$(sox --i -D "$work/pack/thunder.wav")
check "the game over's queued explosions end within 8 explosions ($boom s each)" "$gameover_tail < 8 * $boom"
check "under 40% of the music's energy below 150 Hz" "$low_share < 40"
check "the music's left and right within 2 dB" "($music_l) - ($music_r) <= 2 && ($music_r) - ($music_l) <= 2"
exit $status
