#!/usr/bin/env bash
# The dropouts goal, through a real sound server: RUNS runs (default 5) of
# about a minute each at the default server buffer (50 ms) and as many at
# each other --audio-latency given (default: 0, no hint, where the server
# holds one 12.8 ms buffer), taken in turns so a busy spell hits all alike,
# each measured by tests/tools/sound_server_run.py (a private PulseAudio and
# Xvfb). Prints the figures side by side, then checks the goal: no dropout
# in most of the default runs. Exit 1 if not.
# Needs a build (scripts/setup.sh --test).
# Usage: bench/sound_server.sh [RUNS [MS...]], e.g. bench/sound_server.sh 3 0 100
set -uo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
shift $(( $# > 0 ? 1 : 0 ))
others=("${@:-0}")
work=build/bench/sound_server
rm -rf "$work"; mkdir -p "$work"
build/mkdata "$work/data" >/dev/null || exit 1
for i in $(seq "$runs"); do
  for setting in default "${others[@]}"; do
    extra=(); [ "$setting" = default ] || extra=(--latency "$setting")
    /usr/bin/python3 tests/tools/sound_server_run.py --vshoot build/vshoot --data "$work/data" \
      --frame-times-lib build/tests/libframe_times.so --work "$work/run.$setting.$i" \
      --json "$work/$setting.$i.json" "${extra[@]}" >/dev/null || echo "run $i ($setting) did not work out"
  done
done
/usr/bin/python3 - "$work" "$runs" "${others[@]}" <<'PY'
import glob, json, sys
work, runs, others = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
print("%-22s %5s %7s %10s %10s %8s %6s" % ("server buffer", "gaps", "gaps/min", "cue ms", "held ms", "steal %", "load"))
clean = {}
names = [("default", "50 ms (default)")]
names += [(o, "12.8 ms (no hint)" if o == "0" else o + " ms") for o in others]
for setting, name in names:
    figs = [json.load(open(f)) for f in sorted(glob.glob("%s/%s.*.json" % (work, setting)))]
    figs = [f for f in figs if f["ok"]]  # a run whose recording could not be lined up tells nothing
    clean[setting] = (sum(1 for f in figs if f["gaps"] == 0), len(figs))
    for f in figs:
        print("%-22s %5d %7.2f %10s %10s %8.2f %6.2f" % (name, f["gaps"], f["gaps_per_minute"],
              f["latency_ms_median"], f["held_ms_median"], f["steal_percent"], f["load"]))
for setting, (n0, n) in clean.items():
    print("%s: %d of %d runs without a dropout" % (setting, n0, n))
n0, n = clean["default"]
ok = 2 * n > runs and 2 * n0 > n
print("goal (no dropout in most runs at the default): " + ("met" if ok else "NOT met"))
sys.exit(0 if ok else 1)
PY
