#!/usr/bin/env bash
# Sound through build/vshoot: the recording of a headless run, its
# determinism, and the start-up failure messages of the sound set-up.
set -uo pipefail
vshoot=$1 work=$4
mkfixture=$(dirname "$vshoot")/tests/mkfixture
rm -rf "$work"; mkdir -p "$work/data"
"$mkfixture" "$work/data" || exit 1
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }
# exact FILE TEXT: the file holds exactly TEXT (printf escapes allowed).
exact() { [ "$(od -An -c "$1")" = "$(printf "$2" | od -An -c)" ]; }

"$vshoot" --headless --frames 120 --data "$work/data" --audio-out "$work/a.wav" >"$work/out" 2>"$work/err"; st=$?
check "a headless run with --audio-out exits 0" "[ $st -eq 0 ] && [ ! -s '$work/err' ]"
check "six conversion lines on stdout" "exact '$work/out' 'Converting sample 0\nConverting sample 1\nConverting sample 2\nConverting sample 3\nConverting sample 4\nConverting sample 5\n'"
check "the recording is 16-bit stereo at 5000 Hz, 5000/60 samples a frame" "python3 -c '
import struct,sys
b=open(sys.argv[1],\"rb\").read()
assert b[:4]==b\"RIFF\" and b[8:16]==b\"WAVEfmt \", b[:16]
tag,ch,rate,bps,align,bits=struct.unpack(\"<HHIIHH\",b[20:36])
assert (tag,ch,rate,align,bits)==(1,2,5000,4,16), (tag,ch,rate,align,bits)
assert b[36:40]==b\"data\" and struct.unpack(\"<I\",b[40:44])[0]==len(b)-44==120*5000//60*4, len(b)
' '$work/a.wav'"
"$vshoot" --headless --frames 120 --data "$work/data" --audio-out "$work/b.wav" >/dev/null 2>&1
check "two headless runs mix the same samples" "cmp -s '$work/a.wav' '$work/b.wav'"

fixture() { rm -rf "$work/$1"; cp -r "$work/data" "$work/$1"; }
fixture no_th2; rm "$work/no_th2/th2.wav"
"$vshoot" --headless --frames 5 --data "$work/no_th2" >"$work/out" 2>"$work/err"; st=$?
check "th2.wav missing: exit 1" "[ $st -eq 1 ]"
check "th2.wav missing: three conversion lines" "exact '$work/out' 'Converting sample 0\nConverting sample 1\nConverting sample 2\n'"
hint() { printf 'vshoot: data file "%s" %s; get the free pack: "build/mkdata DIR", then "vshoot --data DIR"; or run scripts/play.sh' "$1" "$2"; }
check "th2.wav missing: the message for sample 3, then the file, the folder and the way out" \
  "exact '$work/err' 'Error on sample 3: File not found!\n\n$(hint th2.wav "is missing from $work/no_th2")\n'"

# The sound library's "File not found!" stays as its message; the hint
# says what is really wrong with the file that is there.
fixture bad_sound; rm "$work/bad_sound/l1.wav"; mkfifo "$work/bad_sound/l1.wav"
"$vshoot" --headless --frames 5 --data "$work/bad_sound" >"$work/out" 2>"$work/err"; st=$?
check "l1.wav a named pipe: exit 1, the library's message, then what the file is" \
  "[ $st -eq 1 ] && exact '$work/err' 'Error on sample 4: File not found!\n\n$(hint "$work/bad_sound/l1.wav" "is a named pipe, not a regular file")\n'"
rm "$work/bad_sound/l1.wav"; cp "$work/data/l1.wav" "$work/bad_sound/"; head -c 30 "$work/data/th2.wav" > "$work/bad_sound/th2.wav"
"$vshoot" --headless --frames 5 --data "$work/bad_sound" >"$work/out" 2>"$work/err"; st=$?
check "th2.wav cut short: exit 1, the library's message, then the file named" \
  "[ $st -eq 1 ] && exact '$work/err' 'Error on sample 3: Not a valid .WAV file!\n\n$(hint "$work/bad_sound/th2.wav" "cannot be used")\n'"

fixture no_mod; rm "$work/no_mod/deatmetl.mod"
"$vshoot" --headless --frames 5 --data "$work/no_mod" >"$work/out" 2>"$work/err"; st=$?
check "deatmetl.mod missing: exit 1 with the MOD message and the hint" \
  "[ $st -eq 1 ] && exact '$work/err' 'MOD Error: File not found!\n\n$(hint deatmetl.mod "is missing from $work/no_mod")\n'"
mkdir "$work/no_mod/deatmetl.mod"
"$vshoot" --headless --frames 5 --data "$work/no_mod" >"$work/out" 2>"$work/err"; st=$?
check "deatmetl.mod a folder: exit 1 with the MOD message, then what it is" \
  "[ $st -eq 1 ] && exact '$work/err' 'MOD Error: File not found!\n\n$(hint "$work/no_mod/deatmetl.mod" "is a folder, not a regular file")\n'"

# (SDL's dummy video driver: no message box waits for a click.)
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=no_such_driver "$vshoot" --frames 5 --data "$work/data" >"$work/out" 2>"$work/err"; st=$?
check "no audio output: exit 1 with the driver message, then --nosound suggested on a line of its own" \
  "[ $st -eq 1 ] && exact '$work/err' 'Driver error: General failure/No sound card detected.\nvshoot: no sound output could be opened; start with --nosound to play without sound\n'"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=no_such_driver "$vshoot" --nosound --frames 5 --data "$work/data" \
  --trace "$work/nosound.trace" >"$work/out" 2>"$work/err"; st=$?
"$vshoot" --headless --frames 5 --data "$work/data" --trace "$work/headless.trace" >/dev/null 2>&1
check "--nosound without an audio device: the game runs, cues and music as headless" \
  "[ $st -eq 0 ] && [ ! -s '$work/err' ] && cmp -s '$work/nosound.trace' '$work/headless.trace'"
exit $fail
