#!/usr/bin/env bash
# The regression replays: every tests/replays/NAME.replay runs headless on
# the free data pack and must give exactly tests/replays/NAME.trace.
# Expected traces change only through scripts/regen-replays.sh.
set -euo pipefail
vshoot=$1 mkdata=$2 src=$3 work=$4
ls "$src"/tests/replays/*.replay >/dev/null 2>&1 || { echo "FAIL: no replays in $src/tests/replays"; exit 1; }
rm -rf "$work"; mkdir -p "$work/pack"
"$mkdata" "$work/pack"
status=0
for replay in "$src"/tests/replays/*.replay; do
  [ -e "$replay" ] || continue
  n=$(basename "$replay" .replay)
  expected=$src/tests/replays/$n.trace
  if [ ! -f "$expected" ]; then
    echo "FAIL $n: no expected trace (make it with scripts/regen-replays.sh $n)"; status=1; continue
  fi
  args=$(sed -n '1s/^# args://p' "$replay")
  # shellcheck disable=SC2086
  st=0
  "$vshoot" --headless --data "$work/pack" --replay "$replay" --trace "$work/$n.trace" $args >/dev/null || st=$?
  if [ $st -ne 0 ]; then
    echo "FAIL $n: vshoot exited with status $st"; status=1; continue
  fi
  if ! cmp -s "$expected" "$work/$n.trace"; then
    line=$(cmp "$expected" "$work/$n.trace" | sed -n 's/.*line \([0-9]*\).*/\1/p' || true)
    echo "FAIL $n: trace differs from frame ${line:-?} on"
    echo "  expected: $(sed -n "${line:-1}p" "$expected" | cut -c1-400)"
    echo "  got:      $(sed -n "${line:-1}p" "$work/$n.trace" | cut -c1-400)"
    status=1; continue
  fi
  echo "ok $n ($(wc -l < "$expected") frames)"
done
exit $status
