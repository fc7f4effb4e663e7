#!/usr/bin/env bash
# Installs the Debian packages vshoot needs (when missing), then configures
# and builds it in build/. Used by play.sh and test.sh; safe to run again.
# Without --test only what playing needs: the packages to build the game
# and the generator, and only those two programs (a new build/ leaves the
# tests and benchmarks out unless their libraries are installed; an existing
# one keeps its choice).
# --test adds what only the test suite uses, and builds everything: the
# test and benchmark libraries, the tools the test scripts drive (Xvfb,
# xdotool, openbox, ImageMagick, sox, the desktop-file and AppStream
# validators, man), a PulseAudio server to play
# through (left out beside PipeWire's PulseAudio layer, which it would
# replace; that test is skipped then), numpy to measure the recording, and
# clang with its sanitizer and libFuzzer runtimes for scripts/fuzz.sh, and
# clang-format for the layout check (scripts/check-format.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config libsdl2-dev libxmp-dev libpng-dev zlib1g-dev
          libfreetype-dev fonts-nanum console-data)
test=false
[ "${1:-}" = "--test" ] && test=true
if $test; then
  packages+=(googletest libgtest-dev libbenchmark-dev imagemagick sox python3 xvfb xauth xdotool
             openbox x11-utils desktop-file-utils appstream man-db)
  packages+=(pulseaudio-utils python3-numpy clang libclang-rt-dev clang-format)
  dpkg-query -W -f='${Status}' pipewire-pulse 2>/dev/null | grep -q "install ok installed" || packages+=(pulseaudio)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
if $test; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVSHOOT_TESTS=ON -DVSHOOT_BENCH=ON >/dev/null
  cmake --build build -j"$jobs"
elif [ -f build/CMakeCache.txt ]; then
  cmake -S . -B build >/dev/null
  cmake --build build -j"$jobs" --target vshoot mkdata
else
  # Tests and benchmarks stay configured when their libraries are here
  # already, so that a later plain "cmake --build build" still builds them.
  extras=ON
  for p in libgtest-dev libbenchmark-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || extras=OFF
  done
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVSHOOT_TESTS=$extras -DVSHOOT_BENCH=$extras >/dev/null
  cmake --build build -j"$jobs" --target vshoot mkdata
fi
