#!/usr/bin/env bash
# What build/vshoot does when its input or its outputs fail, as a table of
# cases: the command, the exit status, the message on the standard error
# stream, and what is left on disk. Then the stop signals, headless and
# windowed (on a private Xvfb server): the run ends after the frame, every
# output finished, and the recording replays to the same trace; a wait for
# a FIFO's reader or a stuck pipe ends at a stop signal too. During a run
# its regular outputs grow under their temporary names (.NAME.PID.part).
# Background jobs are started with the stop signals at their defaults (env
# --default-signal): a shell without job control starts them with SIGINT
# ignored, and an ignored signal stays ignored.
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
# LIMIT: shell commands run first in the case's own shell (ulimit -f ...).
LIMIT=""
case_() {
  local name=$1 status=$2 message=$3 left=$4; shift 5
  rm -rf "$work/out"; mkdir -p "$work/out"
  timeout 60 bash -c "${LIMIT:-:}"'; exec "$0" "$@"' "$vshoot" "$@" >"$work/stdout" 2>"$work/err"; local st=$?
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
# The file NAME in $work as process PID writes it: its temporary name.
live() { if [ -e "$work/.$1.$2.part" ]; then echo "$work/.$1.$2.part"; else echo "$work/$1"; fi; }
lines() { wc -l 2>/dev/null < "$(live "$1" "$2")" || echo 0; }
# Only as "bg CMD... &": the background shell becomes the game, so $! is its pid.
bg() { exec env --default-signal=INT,TERM,HUP "$@"; }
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
printf 'scaling = integer\n' > "$work/clash/my.conf"
mv "$work/clash/th2.wav" "$work/clash/TH2.WAV"; ( cd "$work/clash" && md5sum * > "$work/clash.md5" )
same='( cd "$work/clash" && md5sum --quiet -c "$work/clash.md5" ) && [ -z "$(ls -A "$work/out")" ]'
case_ "--trace naming a data file" 2 '--trace ".*clash/gpics.pcx" is the data file "gpics.pcx"' "$same" -- $H --data "$work/clash" --trace "$work/clash/gpics.pcx"
case_ "--audio-out naming a data file in DOS's upper case" 2 'is the data file "th2.wav"' "$same" -- $H --data "$work/clash" --audio-out "$work/clash/TH2.WAV"
case_ "--record naming the replay" 2 'is the replay file' "$same" -- $H --data "$work/clash" --replay "$work/clash/keep.replay" --record "$work/clash/keep.replay"
case_ "--trace naming the settings file" 2 '--trace ".*my.conf" is the settings file' "$same" -- $H --data "$work/clash" --config "$work/clash/my.conf" --trace "$work/clash/my.conf"
case_ "--shot naming a settings file not made yet" 2 'is the settings file' "$same"' && [ ! -e "$work/out/new.conf" ]' -- $H --data "$work/clash" --config "$work/out/new.conf" --shot "1:$work/out/new.conf"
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
# The earlier file of that name stays whole, the new one's temporary goes.
if [ "$(id -u)" -eq 0 ] && mkdir -p "$work/small" && mount -t tmpfs -o size=64k tmpfs "$work/small" 2>/dev/null; then
  trap 'umount "$work/small"' EXIT
  for f in t.jsonl a.wav s.png; do head -c 5000 /dev/urandom > "$work/small/$f"; done
  ( cd "$work/small" && md5sum * > "$work/small.md5" )
  case_ "a disk that fills up mid-run keeps the earlier trace" 1 "small/t.jsonl: cannot (write|close): No space left on device" \
    '( cd "$work/small" && md5sum --quiet -c "$work/small.md5" ) && [ "$(ls -A "$work/small" | wc -l)" -eq 3 ]' -- \
    --headless --frames 2000 --data "$work/data" --trace "$work/small/t.jsonl"
  case_ "a disk that fills up mid-run keeps the earlier WAV" 1 "small/a.wav: cannot (write|close): No space left on device" \
    '( cd "$work/small" && md5sum --quiet -c "$work/small.md5" ) && [ "$(ls -A "$work/small" | wc -l)" -eq 3 ]' -- \
    --headless --frames 2000 --data "$work/data" --audio-out "$work/small/a.wav"
  head -c 50000 /dev/urandom > "$work/small/fill" 2>/dev/null  # no room for a whole picture now
  case_ "a --shot over an earlier PNG on a full disk keeps it" 1 "small/s.png: cannot (write|close): No space left on device" \
    '( cd "$work/small" && md5sum --quiet -c "$work/small.md5" ) && [ "$(ls -A "$work/small" | wc -l)" -eq 4 ]' -- \
    --headless --frames 5 --data "$work/data" --shot "3:$work/small/s.png"
  umount "$work/small"; trap - EXIT
else
  echo "skipped: a disk that fills up mid-run (mounting a 64 KiB tmpfs needs root)"
fi

# What the outputs really name: a link that leads nowhere yet onto another
# output, a new file that the game would read as a data file in another
# case, a hard link of a data file. Usage errors, nothing written.
ln -s new.trace "$work/clash/dangling"
case_ "a dangling link onto another output" 2 '--trace ".*new.trace" and --record ".*dangling" name the same file' \
  "$same"' && [ ! -e "$work/clash/new.trace" ]' -- $H --data "$work/clash" --trace "$work/clash/new.trace" --record "$work/clash/dangling"
rm "$work/clash/dangling"
fixture upper; ( cd "$work/upper" && for f in *; do [ "$f" = HANGUL.FNT ] || mv "$f" "$(echo "$f" | tr a-z A-Z)"; done )
case_ "--shot naming a data file of an upper-case folder" 2 '--shot ".*upper/gpics.pcx" is the data file "gpics.pcx"' \
  '[ ! -e "$work/upper/gpics.pcx" ] && [ -z "$(ls -A "$work/out")" ]' -- $H --data "$work/upper" --shot "5:$work/upper/gpics.pcx"
ln -f "$work/clash/tile.map" "$work/hard.map"
case_ "--trace naming a hard link of a data file" 2 'hard.map" is the data file "tile.map"' \
  'cmp -s "$work/hard.map" "$work/clash/tile.map"' -- $H --data "$work/clash" --trace "$work/hard.map"

# Streams are written as they are, never truncated: a log that the shell
# opened for appending keeps its lines; a regular file is decided by what
# it is, not by where (/dev/shm).
echo "earlier line" > "$work/app.log"
"$vshoot" $H --data "$work/data" --trace /dev/stdout >>"$work/app.log" 2>"$work/err"; st=$?
if [ $st -eq 0 ] && [ "$(head -n 1 "$work/app.log")" = "earlier line" ] && [ "$(wc -l < "$work/app.log")" -eq 21 ]; then
  say ok "--trace /dev/stdout >> log appends"
else
  say fail "--trace /dev/stdout >> log: exit $st, $(wc -l < "$work/app.log") lines, first: $(head -c 40 "$work/app.log")"
fi
"$vshoot" $H --data "$work/no_tile" --record /dev/stdout >>"$work/app.log" 2>"$work/err"; st=$?
[ $st -eq 1 ] && [ "$(wc -l < "$work/app.log")" -eq 21 ] && say ok "a failed start leaves a log on /dev/stdout as it was" ||
  say fail "a failed start with --record /dev/stdout >> log: exit $st, $(wc -l < "$work/app.log") lines"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  shm=/dev/shm/vshoot-failure-cases-$$.trace
  echo "earlier" > "$shm"
  case_ "a regular file under /dev (/dev/shm) keeps its earlier contents after a failed start" 1 "tile.map" \
    '[ "$(cat "'"$shm"'")" = earlier ] && [ -z "$(ls -A /dev/shm | grep "vshoot-failure-cases-$$.trace.*part")" ]' -- \
    $H --data "$work/no_tile" --trace "$shm"
  case_ "a regular file under /dev (/dev/shm) is replaced when whole" 0 "" '[ "$(wc -l < "'"$shm"'")" -eq 20 ]' -- \
    $H --data "$work/data" --trace "$shm"
  rm -f "$shm"
fi

# Every limit a message and exit 1: a file-size limit (SIGXFSZ ignored, the
# write fails), short memory (at start-up, in the replay's parse).
echo "earlier" > "$work/lim.jsonl"
LIMIT="ulimit -f 100"
case_ "a file-size limit (ulimit -f)" 1 "lim.jsonl: cannot (write|close): File too large" \
  '[ "$(cat "$work/lim.jsonl")" = earlier ] && [ -z "$(ls -A "$work" | grep "^\.lim")" ]' -- \
  --headless --frames 2000 --data "$work/data" --trace "$work/lim.jsonl"
# Start-up under address-space limits from too small for the libraries
# (the loader's 127) to enough: never an abort, short memory always our one
# line, and at least one limit meets it.
met=0 bad=""
for kb in $(seq 20000 2000 60000); do
  rm -rf "$work/out"; mkdir -p "$work/out"
  (ulimit -v $kb; exec "$vshoot" $H --data "$work/data" $(outs)) >/dev/null 2>"$work/err"; st=$?
  case $st in
    0|127) ;;
    1) if grep -q "^vshoot: not enough memory" "$work/err" && [ -z "$(ls -A "$work/out")" ]; then met=1; else bad="$bad $kb:$(head -c 120 "$work/err")"; fi ;;
    *) bad="$bad $kb:exit-$st" ;;
  esac
done
[ $met = 1 ] && [ -z "$bad" ] && say ok "short memory at start-up (ulimit -v): one line, exit 1, nothing left" ||
  say fail "short memory at start-up: met $met, wrong at:$bad"
python3 -c '
import sys
line = ("1 " + "1c " * 1300 + "\n").encode()
open(sys.argv[1], "wb").write(line * (40000000 // len(line)))' "$work/keys.replay"
LIMIT="ulimit -v 200000"
case_ "short memory in a replay's parse (ulimit -v)" 1 "^vshoot: not enough memory to read the replay file" none -- \
  $H --data "$work/data" --replay "$work/keys.replay" $(outs)
LIMIT=""
rm -f "$work/keys.replay"
# A data file longer than its kind can hold is corrupt, named, not read.
fixture big_pcx; head -c 1100000 /dev/zero >> "$work/big_pcx/gpics.pcx"
case_ "a PCX larger than any picture" 1 "gpics.pcx: is too large \(more than [0-9]+ bytes, the most a PCX picture of 640x512 can need\)" none -- \
  $H --data "$work/big_pcx" $(outs)

# The hint names the real cause of an unreadable data file; control bytes
# in a path reach the terminal escaped.
fixture loop_tile; rm "$work/loop_tile/tile.map"; ln -s tile.map "$work/loop_tile/tile.map"
case_ "a data file that is a link in a circle" 1 'tile.map" cannot be read: Too many levels of symbolic links' none -- \
  $H --data "$work/loop_tile" $(outs)
esc=$(printf 'ctl\033]0;x\007dir')
fixture "$esc"; rm "$work/$esc/tile.map"
case_ "control bytes in a folder's name are escaped" 1 'ctl\\x1b\]0;x\\x07dir/tile.map' \
  '! grep -q "$(printf "\033")" "$work/err"' -- $H --data "$work/$esc" $(outs)
rm -rf "$work/$esc"

# Tidy: a temporary left by a run that died is removed by the next run of
# that name; a second live run on one output refuses, naming the first.
sh -c 'exit 0' & dead=$!; wait $dead
mkdir -p "$work/stale"; echo "cut short" > "$work/stale/.t.jsonl.$dead.part"
"$vshoot" $H --data "$work/data" --trace "$work/stale/t.jsonl" >/dev/null 2>"$work/err"; st=$?
[ $st -eq 0 ] && [ "$(ls -A "$work/stale")" = t.jsonl ] && say ok "a dead run's temporary is removed" ||
  say fail "a dead run's temporary: exit $st, left $(ls -A "$work/stale")"
rm -f "$work/two.trace"
bg "$vshoot" --headless --data "$work/data" --frames 100000000 --trace "$work/two.trace" >/dev/null 2>&1 &
first=$!
for _ in $(seq 200); do [ -e "$work/.two.trace.$first.part" ] && break; sleep 0.05; done
case_ "a second live run on one output" 1 "two.trace: another run of vshoot \(process $first\) is writing it" \
  '[ -e "$work/.two.trace.'$first'.part" ] && [ ! -e "$work/two.trace" ]' -- $H --data "$work/data" --trace "$work/two.trace"
kill -TERM $first; wait $first; st=$?
[ $st -eq 143 ] && [ -s "$work/two.trace" ] && say ok "the first run goes on and ends whole" || say fail "the first run: exit $st"

# A folder we may not write to (as another user when we are root): a file
# in it that we may write is written in place once the run has started.
as_other() { if [ "$(id -u)" -eq 0 ]; then setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; else "$@"; fi; }
mkdir -p "$work/ro"; for f in t.jsonl a.wav; do echo earlier > "$work/ro/$f"; chmod 0666 "$work/ro/$f"; done
chmod 0555 "$work/ro"
if as_other test -x "$vshoot" -a -r "$work/data/gpics.pcx" -a ! -w "$work/ro" 2>/dev/null; then
  as_other "$vshoot" $H --data "$work/no_tile" --trace "$work/ro/t.jsonl" --audio-out "$work/ro/a.wav" >/dev/null 2>"$work/err"; st=$?
  [ $st -eq 1 ] && [ "$(cat "$work/ro/t.jsonl" "$work/ro/a.wav")" = "$(printf 'earlier\nearlier')" ] &&
    say ok "read-only folder: a failed start leaves the files" ||
    say fail "read-only folder, failed start: exit $st, $(head -c 80 "$work/ro/t.jsonl")"
  as_other "$vshoot" $H --data "$work/data" --trace "$work/ro/t.jsonl" --audio-out "$work/ro/a.wav" >/dev/null 2>"$work/err"; st=$?
  [ $st -eq 0 ] && [ "$(wc -l < "$work/ro/t.jsonl")" -eq 20 ] && [ "$(ls -A "$work/ro" | tr '\n' ' ')" = "a.wav t.jsonl " ] &&
    python3 -c 'import struct,sys; b=open(sys.argv[1],"rb").read(); assert b[:4]==b"RIFF" and struct.unpack("<I",b[40:44])[0]==len(b)-44>0' "$work/ro/a.wav" &&
    say ok "read-only folder: writable files are written in place" ||
    say fail "read-only folder: exit $st, $(wc -l < "$work/ro/t.jsonl") lines, $(cat "$work/err")"
  as_other "$vshoot" $H --data "$work/data" --trace "$work/ro/new.jsonl" >/dev/null 2>"$work/err"; st=$?
  [ $st -eq 1 ] && grep -q "ro/new.jsonl: cannot create: Permission denied" "$work/err" &&
    say ok "read-only folder: a new file is refused with the reason" || say fail "read-only folder, new file: exit $st, $(cat "$work/err")"
  # A data file we may not read: the hint says so, not "missing".
  fixture locked; chmod 0600 "$work/locked/tile.map"; chmod 0755 "$work/locked"
  as_other "$vshoot" $H --data "$work/locked" >/dev/null 2>"$work/err"; st=$?
  [ $st -eq 1 ] && grep -q 'tile.map" cannot be read: Permission denied (its permissions)' "$work/err" &&
    ! grep -q "missing" "$work/err" && say ok "an unreadable data file: the hint names its permissions" ||
    say fail "an unreadable data file: exit $st, $(cat "$work/err")"
else
  echo "skipped: a read-only folder (no other user can run the game here)"
fi
chmod 0755 "$work/ro"

# Waits for another process end at a stop signal with 128 + N: an output
# FIFO that no reader opens, a pipe whose reader takes nothing.
# terminate PID TRIES: SIGTERM, then the run's status once it has ended
# (SIGKILL's 137 when it has not within TRIES twentieths of a second).
terminate() {
  kill -TERM "$1"
  for _ in $(seq "$2"); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$1" 2>/dev/null && kill -KILL "$1"
  wait "$1"
}
mkfifo "$work/noreader.fifo"
bg "$vshoot" --headless --data "$work/data" --frames 100000000 --trace "$work/noreader.fifo" \
  --record "$work/nr.replay" >/dev/null 2>"$work/err" &
pid=$!
sleep 0.5; terminate $pid 100; st=$?
[ $st -eq 143 ] && grep -q "noreader.fifo: no reader opened the named pipe before the stop signal" "$work/err" &&
  [ -z "$(ls -A "$work" | grep "nr.replay")" ] && say ok "a FIFO without a reader ends at SIGTERM: 143, nothing left" ||
  say fail "a FIFO without a reader: exit $st, $(cat "$work/err"), left $(ls -A "$work" | grep nr.replay)"
mkfifo "$work/stuck.fifo"
sleep 60 < "$work/stuck.fifo" & reader=$!
bg "$vshoot" --headless --data "$work/data" --frames 100000000 --trace "$work/stuck.fifo" \
  --record "$work/stuck.replay" >/dev/null 2>"$work/err" &
pid=$!
sleep 1.5; terminate $pid 200; st=$?
kill $reader 2>/dev/null; wait $reader 2>/dev/null
[ $st -eq 143 ] && grep -q "stuck.fifo: left unfinished" "$work/err" && grep -q "^# the run ended after frame" "$work/stuck.replay" &&
  say ok "a stuck pipe ends at SIGTERM: 143, the other outputs whole" ||
  say fail "a stuck pipe: exit $st, $(cat "$work/err")"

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
  bg "$vshoot" --headless --data "$work/data" --frames 100000000 --replay "$work/in.replay" \
    --record "$work/s.replay" --trace "$work/s.trace" --audio-out "$work/s.wav" >/dev/null 2>"$work/err" &
  pid=$!
  for _ in $(seq 400); do [ "$(lines s.trace $pid)" -gt 300 ] && break; sleep 0.05; done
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
# So does an interrupt ignored on entry (a background job of a shell
# without job control).
for sig in HUP INT; do
  rm -f "$work/n."* "$work/.n."*
  env --default-signal=TERM --ignore-signal=$sig "$vshoot" --headless --data "$work/data" --frames 100000000 \
    --trace "$work/n.trace" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 400); do [ "$(lines n.trace $pid)" -gt 100 ] && break; sleep 0.05; done
  kill -$sig $pid; sleep 0.3
  if kill -0 $pid 2>/dev/null; then alive=1; else alive=0; fi
  kill -TERM $pid 2>/dev/null; wait $pid; st=$?
  if [ $alive = 1 ] && [ $st -eq 143 ] && [ -s "$work/n.trace" ]; then
    say ok "a SIG$sig ignored on entry stays ignored; SIGTERM then ends the run with 143"
  else
    say fail "ignored SIG$sig: still running after it: $alive, exit $st"
  fi
done

# The same in a window: SIGHUP (a closed terminal) and SIGINT.
if command -v Xvfb >/dev/null; then
  trap 'kill $xvfb 2>/dev/null' EXIT
  start_xvfb "$work" 800x600x24
  for sig in HUP INT; do
    rm -f "$work/w."*
    DISPLAY="$display" SDL_AUDIODRIVER=dummy bg "$vshoot" --data "$work/data" --frames 100000 \
      --replay "$work/in.replay" --record "$work/w.replay" --trace "$work/w.trace" >/dev/null 2>"$work/err" &
    pid=$!
    for _ in $(seq 200); do [ "$(lines w.trace $pid)" -gt 130 ] && break; sleep 0.05; done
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
