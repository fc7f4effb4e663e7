#!/usr/bin/env bash
# Regenerate the expected traces of the regression replays, on purpose:
# run after a change that is meant to alter what the game does or shows.
#   scripts/regen-replays.sh            all replays
#   scripts/regen-replays.sh NAME...    only these (tests/replays/NAME.replay)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/vshoot ] && [ -x build/mkdata ] || { echo "build first (scripts/setup.sh)"; exit 1; }
pack=build/replay-datapack
rm -rf "$pack"; mkdir -p "$pack"
build/mkdata "$pack"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in tests/replays/*.replay; do [ -e "$f" ] && names+=("$(basename "$f" .replay)"); done
  names+=(stage_boss)
fi
for n in "${names[@]}"; do
  if [ "$n" = stage_boss ]; then
    # A scripted run (the test keeps the ship unhurt), not a key replay:
    # its test writes the expected trace when asked to.
    VSHOOT_REGEN_TRACES=1 build/tests/vshoot_tests --gtest_filter='PlayStage.BossRunMatchesItsExpectedTrace' >/dev/null
    echo "regenerated tests/replays/stage_boss.trace ($(wc -l < tests/replays/stage_boss.trace) frames)"
    continue
  fi
  replay=tests/replays/$n.replay
  args=$(sed -n '1s/^# args://p' "$replay")
  # shellcheck disable=SC2086
  build/vshoot --headless --data "$pack" --replay "$replay" --trace "tests/replays/$n.trace" $args
  echo; echo "regenerated tests/replays/$n.trace ($(wc -l < "tests/replays/$n.trace") frames)"
done
