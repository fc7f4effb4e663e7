#!/usr/bin/env bash
# The window's frame pacing, measured on a private Xvfb server (a benchmark,
# not a test: nothing here fails on a figure). Three runs of the idle front
# end: steady (700 frames), with a 0.5 s stall (the process stopped and
# continued), and with --vsync. Prints the median interval, its share
# within 2 ms of 1/60 s, the 1st and 99th percentiles, the shortest gap
# after the stall and the CPU share of one core.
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
start_xvfb "$work" 1024x768x24 || { echo "Xvfb did not start"; exit 1; }
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
if command -v openbox >/dev/null; then openbox >/dev/null 2>&1 & wm=$!; sleep 0.5; fi

run() {  # name frames [stall-at-seconds] [options...]
  local name=$1 frames=$2 stall=$3; shift 3
  LD_PRELOAD="$frame_times" VSHOOT_FRAME_TIMES="$work/$name.log" /usr/bin/time -f "%U %S %e" -o "$work/$name.time" \
    "$build/vshoot" --data "$work/pack" --frames "$frames" --scale 1 "$@" >/dev/null 2>"$work/$name.err" &
  local pid=$!
  if [ "$stall" != - ]; then
    sleep "$stall"
    pkill -STOP -P $pid 2>/dev/null || kill -STOP $pid
    sleep 0.5
    pkill -CONT -P $pid 2>/dev/null || kill -CONT $pid
  fi
  wait $pid
}
run steady 700 -
run stall 400 3
run vsync 400 - --vsync

python3 - "$work" <<'PY'
import statistics, sys
work = sys.argv[1]
period = 1e6 / 60
for name in ("steady", "stall", "vsync"):
    t = [float(l) * 1e6 for l in open(f"{work}/{name}.log")]
    gaps = [b - a for a, b in zip(t, t[1:])][30:]  # past the window's first frames
    if name == "steady":
        gaps = gaps[:600]
    gaps.sort()
    med = statistics.median(gaps)
    within = sum(abs(g - period) <= 2000 for g in gaps) / len(gaps)
    user, sys_, wall = (float(x) for x in open(f"{work}/{name}.time").read().split()[-3:])
    print(f"{name:7s} {len(gaps)} intervals: median {med/1000:.3f} ms ({(med/period-1)*100:+.2f}%), "
          f"within 2 ms {within*100:.1f}%, p1 {gaps[len(gaps)//100]/1000:.2f} ms, "
          f"p99 {gaps[len(gaps)*99//100]/1000:.2f} ms, shortest {gaps[0]/1000:.2f} ms, "
          f"longest {gaps[-1]/1000:.1f} ms, CPU {(user+sys_)/wall*100:.1f}% of a core")
PY
for name in steady stall vsync; do [ -s "$work/$name.err" ] && sed "s/^/$name: /" "$work/$name.err"; done
exit 0
