#!/usr/bin/env bash
# The window's frame pacing and its processor time, measured on a private
# 1920x1080 Xvfb server with openbox (a benchmark, not a test: nothing here
# fails on a figure). Runs of the idle front end (the menu, which redraws
# its whole picture every frame):
#   window  the default window (sharp: the largest 4:3 area that fits the
#           usable desktop with its frame)
#   full    full screen, sharp scaling (1440x1080 of 1920x1080)
#   stall   the default window with a 0.5 s stall (the process stopped and
#           continued): the shortest gap after it shows there is no burst
#   vsync   the default window with --vsync
# Then the start-up: exec to the first frame handed to the window system,
# windowed and full screen (the median of 7 runs each), and whether an
# OpenGL library was loaded. STARTUP_ONLY=1 measures only the start-up.
# For each: the intervals between frames handed to the window system (a
# present called), median, share within 2 ms of 1/60 s, the 1st,
# 99th and 99.9th percentiles, the longest, and the processor time of the
# game's process as a share of one core in the steady state (user and
# system time from 4 s to 19 s of the run, from /proc). With CPU=N every
# run is pinned to core N (taskset), to measure on one idle core.
# Usage: scripts/bench-pacing.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'kill ${wm:-} ${xvfb:-} 2>/dev/null; rm -rf "$work"' EXIT
# The time of every present, from the helper the sound-server test uses.
frame_times=$(realpath "$build/tests/libframe_times.so")
[ -f "$frame_times" ] || { echo "build $build/tests/libframe_times.so first (cmake --build $build)"; exit 1; }
"$build/mkdata" "$work/pack" >/dev/null
. tests/scripts/xvfb.bash
start_xvfb "$work" 1920x1080x24 || { echo "Xvfb did not start"; exit 1; }
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
if command -v openbox >/dev/null; then HOME="$work" openbox --sm-disable >/dev/null 2>&1 & wm=$!; sleep 0.5; fi
pin=()
[ -n "${CPU:-}" ] && pin=(taskset -c "$CPU")
printf '1 39 b9\n2 39 b9\n' > "$work/menu.replay"  # through the logo and the story to the menu

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
run() {  # name frames [stall-at-seconds] [options...]
  local name=$1 frames=$2 stall=$3; shift 3
  env LD_PRELOAD="$frame_times" VSHOOT_FRAME_TIMES="$work/$name.log" "${pin[@]}" "$build/vshoot" \
    --data "$work/pack" --frames "$frames" --replay "$work/menu.replay" "$@" >/dev/null 2>"$work/$name.err" &
  local pid=$!
  if [ "$stall" != - ]; then
    sleep "$stall"
    kill -STOP $pid
    sleep 0.5
    kill -CONT $pid
    echo "- - -" > "$work/$name.cpu"
  else
    sleep 4
    local t0 c0 t1 c1
    t0=$(date +%s.%N) c0=$(ticks $pid)
    sleep 15
    t1=$(date +%s.%N) c1=$(ticks $pid)
    echo "$c0 $c1 $(python3 -c "print($t1 - $t0)")" > "$work/$name.cpu"
  fi
  wait $pid || { echo "$name: the run failed:"; cat "$work/$name.err"; }
}
[ -n "${STARTUP_ONLY:-}" ] || {
run window 1300 -
run full 1300 - --fullscreen
run stall 400 3
run vsync 1300 - --vsync

python3 - "$work" <<'PY'
import os, statistics, sys
work = sys.argv[1]
period = 1e6 / 60
for name in ("window", "full", "stall", "vsync"):
    # The frames handed to the window system (when each present was called).
    t = [float(l.split()[1]) * 1e6 for l in open(f"{work}/{name}.log")]
    gaps = [b - a for a, b in zip(t, t[1:])][30:]  # past the window's first frames
    gaps.sort()
    n = len(gaps)
    med = statistics.median(gaps)
    within = sum(abs(g - period) <= 2000 for g in gaps) / n
    pct = lambda q: gaps[min(n - 1, int(n * q))] / 1000
    c0, c1, wall = open(f"{work}/{name}.cpu").read().split()
    cpu = f"CPU {(int(c1) - int(c0)) / os.sysconf('SC_CLK_TCK') / float(wall) * 100:.1f}% of a core" if wall != "-" else ""
    print(f"{name:6s} {n} intervals: median {med/1000:.3f} ms ({(med/period-1)*100:+.2f}%), "
          f"within 2 ms {within*100:.2f}%, p1 {pct(0.01):.2f} ms, p99 {pct(0.99):.2f} ms, "
          f"p99.9 {pct(0.999):.2f} ms, shortest {gaps[0]/1000:.2f} ms, longest {gaps[-1]/1000:.1f} ms, "
          f"{cpu}")
PY
}
python3 - "$work" "$frame_times" "${pin[@]}" "$build/vshoot" --data "$work/pack" --frames 2 <<'PY'
import os, statistics, subprocess, sys, time
work, lib, cmd = sys.argv[1], sys.argv[2], sys.argv[3:]
for name, extra in (("window", []), ("full", ["--fullscreen"])):
    times, gl = [], False
    for i in range(7):
        log = f"{work}/start-{name}-{i}.log"
        maps = f"{work}/maps-{name}-{i}"
        env = dict(os.environ, LD_PRELOAD=lib, VSHOOT_FRAME_TIMES=log)
        t0 = time.monotonic()
        p = subprocess.Popen(cmd + extra, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        while not (os.path.exists(log) and os.path.getsize(log) > 0) and p.poll() is None:
            time.sleep(0.0005)
        p.wait()
        first = float(open(log).readline().split()[1])
        times.append((first - t0) * 1000)
    # One more run with the dynamic loader's log: was an OpenGL library loaded?
    env = dict(os.environ, LD_DEBUG="files", LD_DEBUG_OUTPUT=f"{work}/ld-{name}")
    subprocess.run(cmd + extra, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for f in os.listdir(work):
        if f.startswith(f"ld-{name}"):
            gl |= any("file=libGL" in l or "_dri.so" in l for l in open(f"{work}/{f}", errors="replace"))
    print(f"start-up {name:6s}: exec to the first frame {statistics.median(times):.1f} ms (median of 7, "
          f"{min(times):.1f} to {max(times):.1f}); OpenGL loaded: {'yes' if gl else 'no'}")
PY
for name in window full stall vsync; do [ -s "$work/$name.err" ] && sed "s/^/$name: /" "$work/$name.err"; done
exit 0
