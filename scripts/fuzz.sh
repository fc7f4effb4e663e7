#!/usr/bin/env bash
# The checking stage of the suite (test.sh runs it after ctest): a clang
# build with AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/,
# its unit tests, the regression replays through its game, and every
# libFuzzer target of tests/fuzz for a bounded time on seeds from the free
# data pack. An input that makes a target fail is kept in
# build-fuzz/fuzz/artifacts/; copy it into tests/fuzz/regressions/TARGET/
# once the fault is mended, and every later run tries it first.
# VSHOOT_FUZZ_SECONDS (default 6) is the time per target. clang and its
# sanitizer and libFuzzer runtimes come from `scripts/setup.sh --test`.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${VSHOOT_FUZZ_SECONDS:-6}
jobs=$(nproc 2>/dev/null || echo 2)
export ASAN_OPTIONS=abort_on_error=0:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "fuzz: building with the sanitizers in build-fuzz/"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVSHOOT_SANITIZE=ON \
  -DVSHOOT_FUZZ=ON -DVSHOOT_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_targets vshoot vshoot_tests mkfixture mkdata >/dev/null

passed=0 failed=0
stage() {  # NAME STATUS
  if [ "$2" -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL $1"; fi
}
echo "fuzz: unit tests under the sanitizers"
st=0; (cd build-fuzz && ctest -j"$jobs" -R '\.' --output-on-failure >ctest-sanitizers.log 2>&1) || st=$?
tail -n 12 build-fuzz/ctest-sanitizers.log | grep -E "tests passed|FAILED|Failed|\*\*\*" || true
stage "unit tests under the sanitizers (build-fuzz/ctest-sanitizers.log)" $st
echo "fuzz: regression replays under the sanitizers"
st=0; bash tests/scripts/replays.sh build-fuzz/vshoot build-fuzz/mkdata . build-fuzz/fuzz/replays || st=$?
stage "regression replays under the sanitizers" $st

work=build-fuzz/fuzz
rm -rf "$work/seeds" "$work/corpus" "$work/artifacts"
mkdir -p "$work/artifacts"
build-fuzz/mkdata "$work/pack" >/dev/null
seeds() {  # TARGET FILE... : the target's seed folder from the data pack
  local t=$1; shift
  mkdir -p "$work/seeds/$t" "$work/corpus/$t"
  for f in "$@"; do cp "$f" "$work/seeds/$t/"; done
}
p=$work/pack
seeds fuzz_pcx "$p"/*.pcx
seeds fuzz_palette "$p"/gpics.pcx "$p"/go1.pcx
seeds fuzz_sheets "$p"/ggechar.chr "$p"/gfnt.fnt
seeds fuzz_boss "$p"/eboss1.*
seeds fuzz_font "$p"/HANGUL.FNT
seeds fuzz_johab tests/replays/frontend_idle.replay
python3 - "$work/seeds/fuzz_johab/story" <<'PY'
import sys
# A placement (x, y, colour) and Korean text in Johab codes: first bytes above 0x7f.
open(sys.argv[1], "wb").write(bytes([40, 0, 60, 0, 15]) + bytes([0x88, 0x61, 0xb4, 0x61, 0x20, 0x41, 0xd0, 0x65]))
PY
seeds fuzz_wav "$p"/*.wav
seeds fuzz_module "$p"/deatmetl.mod
seeds fuzz_replay tests/replays/*.replay
seeds fuzz_settings
printf '# mine\nscaling = integer  # crisp\r\nfullscreen=yes\nkey Left Shift = Ctrl\nbutton x = pause\nbad\n' \
  >"$work/seeds/fuzz_settings/vshoot.conf"

for t in fuzz_pcx fuzz_palette fuzz_sheets fuzz_boss fuzz_font fuzz_johab fuzz_wav fuzz_module fuzz_replay fuzz_settings; do
  bin=build-fuzz/tests/fuzz/$t
  kept=tests/fuzz/regressions/$t
  if [ -d "$kept" ] && ! "$bin" -runs=1 "$kept"/* >"$work/$t.kept.log" 2>&1; then
    echo "FAIL $t: a kept regression input fails again"; tail -n 30 "$work/$t.kept.log"; stage "$t" 1; continue
  fi
  if "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/artifacts/$t-" \
       "$work/corpus/$t" "$work/seeds/$t" >"$work/$t.log" 2>&1; then
    echo "ok $t ($(grep -o 'Done [0-9]* runs' "$work/$t.log" | tail -n 1 | cut -d' ' -f2) runs in ${seconds} s)"
    stage "$t" 0
  else
    echo "see $work/$t.log and the input in $work/artifacts/"; tail -n 30 "$work/$t.log"; stage "$t" 1
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
