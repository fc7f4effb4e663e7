#!/usr/bin/env bash
# What build/vshoot does when its input or its outputs fail, as a table of
# cases: the command, the exit status, the message on the standard error
# stream, and what is left on disk. Then the stop signals, headless and
# windowed (on a private Xvfb server): the run ends after the frame, every
# output finished, and the recording replays to the same trace.
# Args: vshoot-binary mkdata-binary source-dir work-dir
set -uo pipefail
. "$(dirname "$0")/xvfb.bash"
vshoot=$1 work=$4
mkfixture=$(dirname "$vshoot")/tests/mkfixture
rm -rf "$work"; mkdir -p "$work/data" "$work/out"
"$mkfixture" "$work/data" || exit 1
fail=0
say() { if [ "$1" = ok ]; then echo "ok: $2"; else echo "FAIL: $2"; fail=1; fi; }
fixture() { rm -rf "$work/$1"; cp -r "$work/data" "$work/$1"; }

# case NAME STATUS MESSAGE-REGEX LEFT -- ARGS...
# MESSAGE-REGEX "": nothing on the standard error stream.
# LEFT: "none" (nothing in $work/out), or a shell test run after the case.
case_() {
  local name=$1 status=$2 message=$3 left=$4; shift 5
  rm -rf "$work/out"; mkdir -p "$work/out"
  timeout 60 "$vshoot" "$@" >"$work/stdout" 2>"$work/err"; local st=$?
  local why=""
  [ $st -eq "$status" ] || why="exit $st, not $status;"
  if [ -z "$message" ]; then
    [ ! -s "$work/err" ] || why="$why a message: $(head -c 300 "$work/err");"
  else
    grep -Eq -- "$message" "$work/err" || why="$why message not /$message/: $(head -c 300 "$work/err");"
  fi
  if [ "$left" = none ]; then
    [ -z "$(ls -A "$work/out")" ] || why="$why left behind: $(ls "$work/out");"
  elif ! eval "$left"; then
    why="$why not left as expected ($left);"
  fi
  if [ -z "$why" ]; then say ok "$name"; else say fail "$name: $why"; fi
}
outs() { echo --trace "$work/out/t.jsonl" --record "$work/out/r.replay" --audio-out "$work/out/a.wav"; }
H="--headless --frames 20"

# Replay files: usage errors (2) before anything is created.
mkfifo "$work/fifo"
truncate -s 65M "$work/huge.replay"
printf '1 1c\n%s 1c\n' 99999999999999999999 > "$work/bigframe.replay"
printf '1 1\0c\n' > "$work/nul.replay"
python3 -c 'print("1 " + "1c " * 3000)' > "$work/longline.replay"
case_ "replay is a folder" 2 "out: is a folder, not a regular file" none -- $H --data "$work/data" --replay "$work/out" $(outs)
case_ "replay is a device" 2 "/dev/zero: is a device, not a regular file" none -- $H --data "$work/data" --replay /dev/zero $(outs)
case_ "replay is a FIFO (no wait)" 2 "fifo: is a named pipe, not a regular file" none -- $H --data "$work/data" --replay "$work/fifo" $(outs)
case_ "replay too large" 2 "huge.replay: is larger than 64 MiB" none -- $H --data "$work/data" --replay "$work/huge.replay" $(outs)
case_ "replay frame past 64 bits" 2 "line 2: frame 99999999999999999999 is past the last frame a run can count to \(9223372036854775807\)" none -- $H --data "$work/data" --replay "$work/bigframe.replay" $(outs)
case_ "replay with a NUL" 2 "line 1: holds a NUL byte" none -- $H --data "$work/data" --replay "$work/nul.replay" $(outs)
case_ "replay line too long" 2 "line 1: longer than 4096 characters" none -- $H --data "$work/data" --replay "$work/longline.replay" $(outs)
for opt in --replay --record --trace --audio-out --data; do
  case_ "empty $opt" 2 "$opt: the name is empty" none -- $H "$opt" ""
done

# A crafted module: 2108 bytes, sample 1 claiming 65535 words that the file
# does not hold, and "invert loop" on every row (libxmp 4.5 crashes on it
# as it is). It plays clamped: no crash, the music runs in play.
fixture crafted
python3 - "$work/crafted/deatmetl.mod" <<'EOF'
import struct, sys
m = bytearray(b"crafted".ljust(20, b"\0"))
for i in range(31):
    m += bytes(22) + (struct.pack(">HBBHH", 65535, 8, 53, 2, 2) if i == 0 else struct.pack(">HBBHH", 0, 0, 0, 0, 1))
m += bytes([1, 127]) + bytes(128) + b"M.K."
pattern = bytearray(1024)
for row in range(64):
    pattern[16 * row:16 * row + 4] = bytes([0x06, 0x82, 0x1E, 0xFC])
open(sys.argv[1], "wb").write(m + pattern)
EOF
printf '1 39 b9\n2 39 b9\n3 1c 9c\n' > "$work/play.replay"
case_ "a crafted module plays clamped in play" 0 "" '[ "$(grep -c "\"music\":1" "$work/out/t.jsonl")" -gt 100 ]' -- \
  --headless --frames 600 --data "$work/crafted" --replay "$work/play.replay" --trace "$work/out/t.jsonl"

# Data files that are no regular files are refused before they are opened.
fixture fifo_tile; rm "$work/fifo_tile/tile.map"; mkfifo "$work/fifo_tile/tile.map"
fixture fifo_wav; rm "$work/fifo_wav/th2.wav"; mkfifo "$work/fifo_wav/th2.wav"
fixture dir_mod; rm "$work/dir_mod/deatmetl.mod"; mkdir "$work/dir_mod/deatmetl.mod"
case_ "tile.map is a FIFO" 1 "tile.map: is a named pipe, not a regular file" none -- $H --data "$work/fifo_tile" $(outs)
case_ "th2.wav is a FIFO" 1 "Error on sample 3: File not found!" none -- $H --data "$work/fifo_wav" $(outs)
case_ "deatmetl.mod is a folder" 1 "MOD Error: File not found!" none -- $H --data "$work/dir_mod" $(outs)
# A failed start-up leaves no output behind, not even an empty one, and
# earlier files at the outputs' names as they were.
fixture no_tile; rm "$work/no_tile/tile.map"
case_ "failed start-up, no outputs left" 1 "tile.map" none -- $H --data "$work/no_tile" $(outs) --shot "3:$work/out/s.png"
mkdir -p "$work/old"
old() { for f in t.jsonl r.replay a.wav; do echo "earlier $f" > "$work/old/$f"; done; }
kept='[ "$(cat "$work/old/t.jsonl" "$work/old/r.replay" "$work/old/a.wav")" = "$(printf "earlier %s\n" t.jsonl r.replay a.wav)" ] && [ -z "$(ls -A "$work/old" | grep -v "^[tra]\.")" ]'
olds() { echo --trace "$work/old/t.jsonl" --record "$work/old/r.replay" --audio-out "$work/old/a.wav"; }
old; case_ "failed start-up keeps earlier outputs" 1 "tile.map" "$kept" -- $H --data "$work/no_tile" $(olds)
old; case_ "bad replay keeps earlier outputs" 2 "line 1: holds a NUL byte" "$kept" -- $H --data "$work/data" --replay "$work/nul.replay" $(olds)
old; case_ "a good run replaces earlier outputs" 0 "" '[ "$(wc -l < "$work/old/t.jsonl")" -eq 20 ] && grep -q "^# the run ended" "$work/old/r.replay" && [ "$(head -c 4 "$work/old/a.wav")" = RIFF ] && [ "$(ls -A "$work/old" | wc -l)" -eq 3 ]' -- \
  $H --data "$work/data" $(olds)
# Outputs that name one file, the replay or a data file: usage errors,
# every file left as it was. Existing files are compared as files (a link
# is found out), new ones by their paths; devices may be shared.
fixture clash; cp "$work/play.replay" "$work/clash/keep.replay"; ln -s keep.replay "$work/clash/link.replay"
mv "$work/clash/th2.wav" "$work/clash/TH2.WAV"; ( cd "$work/clash" && md5sum * > "$work/clash.md5" )
same='( cd "$work/clash" && md5sum --quiet -c "$work/clash.md5" ) && [ -z "$(ls -A "$work/out")" ]'
case_ "--trace naming a data file" 2 '--trace ".*clash/gpics.pcx" is the data file "gpics.pcx"' "$same" -- $H --data "$work/clash" --trace "$work/clash/gpics.pcx"
case_ "--audio-out naming a data file in DOS's upper case" 2 'is the data file "th2.wav"' "$same" -- $H --data "$work/clash" --audio-out "$work/clash/TH2.WAV"
case_ "--record naming the replay" 2 'is the replay file' "$same" -- $H --data "$work/clash" --replay "$work/clash/keep.replay" --record "$work/clash/keep.replay"
case_ "--trace naming the replay through a link" 2 'link.replay" is the replay file' "$same" -- $H --data "$work/clash" --replay "$work/clash/keep.replay" --trace "$work/clash/link.replay"
case_ "--trace and --record on one new file" 2 '--trace ".*" and --record ".*" name the same file' "$same" -- $H --data "$work/data" --trace "$work/out/x" --record "$work/out/x"
case_ "--audio-out and --shot on one path spelt twice" 2 'name the same file' "$same" -- $H --data "$work/data" --audio-out "$work/out/x" --shot "3:$work/out/no/../x"
case_ "every output on /dev/null" 0 "" none -- $H --data "$work/data" --trace /dev/null --record /dev/null --audio-out /dev/null --shot 3:/dev/null

# Outputs that cannot be written: one line naming the file and the reason,
# the normal shut-down, exit 1; a regular file cut short is removed.
for o in --trace --record --audio-out; do
  case_ "$o to a full disk" 1 "^vshoot: /dev/full: cannot (write|close): No space left on device$" true -- \
    --headless --frames 400 --data "$work/data" "$o" /dev/full
done
case_ "--trace cannot be created" 1 "no/such/dir/t.jsonl: cannot create: No such file or directory" none -- \
  $H --data "$work/data" --trace "$work/out/no/such/dir/t.jsonl"
case_ "--shot cannot be created" 1 "out/no/s.png: cannot create: No such file or directory" \
  '[ -s "$work/out/t.jsonl" ] && [ "$(wc -l < "$work/out/t.jsonl")" -eq 3 ]' -- \
  --headless --frames 10 --data "$work/data" --shot "3:$work/out/no/s.png" --trace "$work/out/t.jsonl"
case_ "--shot to a full disk" 1 "/dev/full: cannot write: No space left on device" true -- \
  --headless --frames 10 --data "$work/data" --shot "3:/dev/full"
case_ "--shot for a frame never reached" 1 "out/s20.png: no shot for frame 20: the run ended after frame 10" \
  '[ "$(ls "$work/out")" = s3.png ]' -- --headless --frames 10 --data "$work/data" --shot "3:$work/out/s3.png" --shot "20:$work/out/s20.png"
# The disk filling up during the run: a small file system of our own.
if [ "$(id -u)" -eq 0 ] && mkdir -p "$work/small" && mount -t tmpfs -o size=64k tmpfs "$work/small" 2>/dev/null; then
  trap 'umount "$work/small"' EXIT
  case_ "a disk that fills up mid-run" 1 "small/t.jsonl: cannot (write|close): No space left on device" \
    '[ -z "$(ls -A "$work/small")" ]' -- --headless --frames 2000 --data "$work/data" --trace "$work/small/t.jsonl"
  umount "$work/small"; trap - EXIT
fi

# --audio-out to a pipe: one streaming header, then the samples; the
# conversion lines do not go into the stream.
"$vshoot" --headless --frames 120 --data "$work/data" --audio-out /dev/stdout 2>"$work/err" | cat >/dev/null
"$vshoot" --headless --frames 120 --data "$work/data" --audio-out /dev/stdout 2>/dev/null | cat > "$work/pipe.wav"
python3 - "$work/pipe.wav" <<'EOF' && say ok "--audio-out to a pipe: one streaming header and the samples" || say fail "--audio-out to a pipe"
import struct, sys
b = open(sys.argv[1], "rb").read()
assert b[:4] == b"RIFF" and b[8:16] == b"WAVEfmt " and b[36:40] == b"data", b[:48]
assert struct.unpack("<I", b[4:8])[0] == 0xFFFFFFFF and struct.unpack("<I", b[40:44])[0] == 0xFFFFFFFF
tag, ch, rate, bps, align, bits = struct.unpack("<HHIIHH", b[20:36])
assert (tag, ch, rate, align, bits) == (1, 2, 5000, 4, 16)
assert len(b) == 44 + 120 * 5000 // 60 * 4, len(b)
assert b.count(b"RIFF") == 1 and b"Converting" not in b
EOF
grep -q "Converting sample 5" "$work/err" && say ok "the conversion lines go to stderr then" || say fail "conversion lines with a piped --audio-out"
"$vshoot" --headless --frames 120 --data "$work/data" --audio-out /dev/stdout 2>/dev/null |
  sox -t wav - -n stat 2>"$work/sox" && grep -q "Samples read: *20000" "$work/sox" &&
  say ok "sox reads the stream" || say fail "sox reads the stream: $(cat "$work/sox")"

# Re-recording a replay with joystick lines: the replayed joystick is the
# run's joystick, so the new record holds it and replays to the same trace
# (which the joystick changes: without its lines the run differs).
printf '1 39 b9\n2 39 b9\n3 1c 9c\n40 j 0 25 0 0\n60 j 50 0 1 0\n80 j 25 25 0 0\n90 j 25 50 0 1\n95 j 25 25 0 0\n' > "$work/joy.replay"
grep -v " j " "$work/joy.replay" > "$work/nojoy.replay"
for r in joy nojoy; do
  "$vshoot" --headless --data "$work/data" --frames 120 --replay "$work/$r.replay" --record "$work/$r.again" \
    --trace "$work/$r.trace" >/dev/null 2>&1
done
"$vshoot" --headless --data "$work/data" --frames 120 --replay "$work/joy.again" --trace "$work/joy.again.trace" >/dev/null 2>&1
if [ "$(grep -c " j " "$work/joy.again")" -ge 5 ] && cmp -s "$work/joy.trace" "$work/joy.again.trace" &&
   ! cmp -s "$work/joy.trace" "$work/nojoy.trace"; then
  say ok "a re-recorded replay keeps its joystick lines and replays to the same trace"
else
  say fail "re-recording a joystick replay: $(grep -c " j " "$work/joy.again") j lines; $(cmp "$work/joy.trace" "$work/joy.again.trace")"
fi

# Stop signals in a headless run: the run ends after the frame with the
# normal shut-down, exit 128 + N; the record ends with its end comment
# and replays to the same trace, the WAV header is whole.
for sig in INT TERM HUP; do
  rm -f "$work/s."*
  printf '1 39 b9\n2 39 b9\n4 1c 9c\n40 4b\n90 cb 1d\n120 9d 4d\n' > "$work/in.replay"
  "$vshoot" --headless --data "$work/data" --frames 100000000 --replay "$work/in.replay" \
    --record "$work/s.replay" --trace "$work/s.trace" --audio-out "$work/s.wav" >/dev/null 2>"$work/err" &
  pid=$!
  for _ in $(seq 400); do [ -s "$work/s.trace" ] && [ "$(wc -l < "$work/s.trace")" -gt 300 ] && break; sleep 0.05; done
  kill -$sig $pid; wait $pid; st=$?
  num=$(kill -l $sig)
  n=$(wc -l < "$work/s.trace")
  last=$(tail -n 1 "$work/s.trace" | python3 -c 'import json,sys; print(json.loads(sys.stdin.read())["frame"])' 2>/dev/null)
  ok=1
  [ $st -eq $((128 + num)) ] || { ok=0; echo "exit $st"; }
  [ "$last" = "$n" ] || { ok=0; echo "last trace line is not whole: $(tail -c 80 "$work/s.trace")"; }
  grep -q "^# the run ended after frame $n " "$work/s.replay" || { ok=0; echo "no end comment: $(tail -n 2 "$work/s.replay")"; }
  python3 -c '
import struct,sys
b=open(sys.argv[1],"rb").read(); n=int(sys.argv[2])
assert struct.unpack("<I",b[40:44])[0]==len(b)-44, "header"
' "$work/s.wav" "$n" || ok=0
  "$vshoot" --headless --data "$work/data" --frames "$n" --replay "$work/s.replay" --trace "$work/s2.trace" >/dev/null 2>&1
  cmp -s "$work/s.trace" "$work/s2.trace" || { ok=0; echo "the record does not replay to the same trace"; }
  if [ $ok = 1 ]; then say ok "SIG$sig headless: exit $st after frame $n, outputs whole"; else say fail "SIG$sig headless"; fi
done

# A hang-up that the parent set to be ignored (nohup) stays ignored: the
# run goes on, and SIGTERM still ends it as usual.
rm -f "$work/n."*
(trap '' HUP; exec "$vshoot" --headless --data "$work/data" --frames 100000000 --trace "$work/n.trace" >/dev/null 2>&1) &
pid=$!
for _ in $(seq 400); do [ -s "$work/n.trace" ] && [ "$(wc -l < "$work/n.trace")" -gt 100 ] && break; sleep 0.05; done
kill -HUP $pid; sleep 0.3
if kill -0 $pid 2>/dev/null; then alive=1; else alive=0; fi
kill -TERM $pid 2>/dev/null; wait $pid; st=$?
if [ $alive = 1 ] && [ $st -eq 143 ]; then
  say ok "an ignored SIGHUP (nohup) stays ignored; SIGTERM then ends the run with 143"
else
  say fail "ignored SIGHUP: still running after it: $alive, exit $st"
fi

# The same in a window: SIGHUP (a closed terminal) and SIGINT.
if command -v Xvfb >/dev/null; then
  trap 'kill $xvfb 2>/dev/null' EXIT
  start_xvfb "$work" 800x600x24
  for sig in HUP INT; do
    rm -f "$work/w."*
    DISPLAY="$display" SDL_AUDIODRIVER=dummy "$vshoot" --data "$work/data" --frames 100000 \
      --replay "$work/in.replay" --record "$work/w.replay" --trace "$work/w.trace" >/dev/null 2>"$work/err" &
    pid=$!
    for _ in $(seq 200); do [ -s "$work/w.trace" ] && [ "$(wc -l < "$work/w.trace")" -gt 130 ] && break; sleep 0.05; done
    kill -$sig $pid; wait $pid; st=$?
    n=$(wc -l < "$work/w.trace")
    "$vshoot" --headless --data "$work/data" --frames "$n" --replay "$work/w.replay" --trace "$work/w2.trace" >/dev/null 2>&1
    if [ $st -eq $((128 + $(kill -l $sig))) ] && grep -q "^# the run ended after frame $n " "$work/w.replay" &&
       cmp -s "$work/w.trace" "$work/w2.trace"; then
      say ok "SIG$sig windowed: exit $st after frame $n, the record replays"
    else
      say fail "SIG$sig windowed: exit $st, $n frames: $(tail -n 1 "$work/w.replay") $(cat "$work/err")"
    fi
  done
fi
exit $fail
