#!/usr/bin/env bash
# Start-up failures that tell the player the way out: started without data
# (in an empty folder, no pack anywhere) the game names the file, every
# folder it looked in and how to get the free pack; from a desktop menu
# (standard error not a terminal) the same text shows in a message box,
# which a stop signal still ends, and which scripted runs and command-line
# errors never show; --data naming no directory is a usage error.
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

vshoot: data file \"test1.wav\" is missing from $work/empty (looked in $work/empty and $work/home/.local/share/vshoot, none complete); get the free pack: \"build/mkdata DIR\", then \"vshoot --data DIR\"; or run scripts/play.sh"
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
  [ -n "$box" ] || fail "no message box appeared"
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
