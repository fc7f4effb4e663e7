#!/usr/bin/env bash
# Set up everything and run the whole test suite: the build's tests, then
# the sanitizer build with its unit tests, replays and fuzz runs (fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
(cd build && ctest --output-on-failure -j"$(nproc 2>/dev/null || echo 2)")
scripts/fuzz.sh
