#!/usr/bin/env bash
# Start-up failures that tell the player the way out: started without data
# (in an empty folder, no pack anywhere) the game says, after the design's
# message, that no game data was found, every folder it looked in and how
# to get the free pack; from a desktop menu
# (standard error not a terminal) the same text shows in a message box,
# which a stop signal still ends, and which scripted runs and command-line
# errors never show; --data naming no directory is a usage error. Without an
# audio device: the design's message and the --nosound hint from a
# terminal; from the desktop a box that offers to play without sound.
# Args: vshoot-binary mkdata-binary source-dir work-dir
set -uo pipefail
. "$(dirname "$0")/xvfb.bash"
vshoot=$1 work=$4
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (apt-get install xvfb)"; exit 1; }
command -v xdotool >/dev/null || { echo "xdotool is not installed (apt-get install xdotool)"; exit 1; }
rm -rf "$work"; mkdir -p "$work/empty" "$work/home"
fail() { echo "FAIL: $*"; exit 1; }
game="" xvfb=""
trap '[ -n "$game" ] && kill $game 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null' EXIT

want="Error on sample 0: File not found!

vshoot: no game data found (looked in $work/empty and $work/home/.local/share/vshoot): data file \"test1.wav\" is missing from $work/empty, and so are the other 17; get the free pack: \"build/mkdata DIR\", then \"vshoot --data DIR\"; or run scripts/play.sh"
(cd "$work/empty" && HOME="$work/home" XDG_DATA_HOME="" "$vshoot" --headless --frames 3 >/dev/null 2>"$work/err"); st=$?
[ $st -eq 1 ] || fail "without data the run exited $st, not 1"
[ "$(cat "$work/err")" = "$want" ] || fail "without data stderr says:
$(cat "$work/err")
instead of:
$want"
echo "ok: without data: the file, the folders looked in and the way to the free pack"

"$vshoot" --headless --data "$work/nowhere" >/dev/null 2>"$work/err"; st=$?
[ $st -eq 2 ] && head -n 1 "$work/err" | grep -q -- "--data: \"$work/nowhere\" is not a directory" \
  || fail "--data naming no directory: exit $st, $(head -n 1 "$work/err")"
echo "ok: --data naming no directory is a usage error"

start_xvfb "$work" 800x600x24 || fail "Xvfb did not start"
export DISPLAY="$display"
# start_boxed: the game started as from a desktop menu, without data; then
# wait_box: the box's window id once it shows (its title is a UTF-8 name,
# which xwininfo lists).
start_boxed() {
  (cd "$work/empty" && HOME="$work/home" XDG_DATA_HOME="" SDL_AUDIODRIVER=dummy exec "$vshoot" "$@" >/dev/null 2>"$work/err") &
  game=$!
}
box_window() { xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "vshoot": .*/\1/p' | head -n 1; }
wait_box() {
  box=""
  for _ in $(seq 200); do
    box=$(box_window)
    [ -n "$box" ] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$box" ] || { kill -0 "$game" 2>/dev/null && fail "no message box appeared in 20 s"
                    wait "$game"; fail "the game ended ($?) without a message box: $(cat "$work/err")"; }
  kill -0 "$game" 2>/dev/null || fail "the game ended without waiting for the box"
}
start_boxed
wait_box
sleep 0.5
xdotool windowfocus "$box" 2>/dev/null; xdotool key Return
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "Enter did not close the message box"
wait "$game"; st=$?; game=""
[ $st -eq 1 ] || fail "after the box the run exited $st, not 1"
[ "$(cat "$work/err")" = "$want" ] || fail "the windowed run's stderr: $(cat "$work/err")"
echo "ok: started without a terminal, the failure shows in a message box too, then exit 1"

# A stop signal ends the program while the box waits, with 128 + N, and
# takes the box with it.
for sig in TERM INT; do
  start_boxed
  wait_box
  kill -"$sig" "$game"
  for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && fail "SIG$sig did not end the program while the box waited"
  wait "$game"; st=$?; game=""
  [ $st -eq $((128 + $(kill -l $sig))) ] || fail "SIG$sig during the box: exit $st"
  for _ in $(seq 20); do [ -z "$(box_window)" ] && break; sleep 0.1; done
  [ -z "$(box_window)" ] || fail "the box outlived SIG$sig"
  echo "ok: SIG$sig while the box waits: exit $st, the box gone"
done

# No box for scripted runs or for a bad replay (exit 2): they end by
# themselves, with the message on the standard error stream only.
printf '1 zz\n' > "$work/bad.replay"
for args in "--frames 5" "--trace $work/t.jsonl" "--replay $work/missing.replay" "--replay $work/bad.replay" \
            "--shot 3:$work/s.png" "--audio-out $work/a.wav" "--record $work/r.replay"; do
  case $args in --replay*) want_st=2 ;; *) want_st=1 ;; esac
  (cd "$work/empty" && HOME="$work/home" XDG_DATA_HOME="" SDL_AUDIODRIVER=dummy \
    exec timeout -k 1 10 "$vshoot" $args >/dev/null 2>"$work/err"); st=$?
  [ $st -eq $want_st ] || fail "a scripted run ($args) without data: exit $st, not $want_st (124: it waited)"
  [ -z "$(box_window)" ] || fail "a scripted run ($args) showed a box"
  echo "ok: no box for $args: exit $st"
done

# No audio device, with data. From a terminal (here a scripted run, which
# never shows a box): the design's message, then the --nosound hint, exit 1.
"$2" "$work/pack" >/dev/null || fail "mkdata failed"
(cd "$work/empty" && HOME="$work/home" SDL_AUDIODRIVER=none-such exec timeout -k 1 10 "$vshoot" --data "$work/pack" \
  --frames 5 >/dev/null 2>"$work/err"); st=$?
want_sound="Driver error: General failure/No sound card detected.
vshoot: no sound output could be opened; start with --nosound to play without sound"
[ $st -eq 1 ] && [ "$(cat "$work/err")" = "$want_sound" ] || fail "no audio device: exit $st, $(cat "$work/err")"
echo "ok: no audio device from a terminal: the design's message, the --nosound hint, exit 1"
# Without data as well, the line that says so comes first.
(cd "$work/empty" && HOME="$work/home" XDG_DATA_HOME="" SDL_AUDIODRIVER=none-such exec timeout -k 1 10 "$vshoot" \
  --frames 5 >/dev/null 2>"$work/err"); st=$?
[ $st -eq 1 ] && [ "$(sed -n 2p "$work/err")" = "vshoot: no game data found (looked in $work/empty and $work/home/.local/share/vshoot); get the free pack: \"build/mkdata DIR\", then \"vshoot --data DIR\"; or run scripts/play.sh" ] \
  || fail "no audio device and no data: exit $st, $(cat "$work/err")"
echo "ok: no audio device and no data: that no data was found is said first"

# From the desktop the box offers to play without sound: Enter takes the
# offer and the game runs on the silent output; Esc quits as before.
for key in Return Escape; do
  (cd "$work/empty" && HOME="$work/home" SDL_AUDIODRIVER=none-such exec "$vshoot" --data "$work/pack" \
    >/dev/null 2>"$work/err") &
  game=$!
  wait_box
  sleep 0.5
  xdotool windowfocus "$box" 2>/dev/null; xdotool key "$key"
  if [ "$key" = Return ]; then
    for _ in $(seq 100); do grep -q 'playing without sound' "$work/err" && break; sleep 0.1; done
    sleep 1
    kill -0 "$game" 2>/dev/null || fail "after taking the offer the game did not run: $(cat "$work/err")"
    grep -q 'playing without sound' "$work/err" || fail "no word of playing without sound: $(cat "$work/err")"
    kill -TERM "$game"; wait "$game"; st=$?; game=""
    [ $st -eq 143 ] || fail "the silent game ended by SIGTERM with exit $st"
    echo "ok: no audio device from the desktop: Enter in the box plays without sound"
  else
    for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game" 2>/dev/null && fail "Esc did not close the box"
    wait "$game"; st=$?; game=""
    [ $st -eq 1 ] && [ "$(cat "$work/err")" = "$want_sound" ] || fail "Esc in the box: exit $st, $(cat "$work/err")"
    echo "ok: no audio device from the desktop: Esc in the box quits, exit 1"
  fi
done
