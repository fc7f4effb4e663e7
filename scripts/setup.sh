#!/usr/bin/env bash
# Installs the Debian packages vshoot needs (when missing), then configures
# and builds it in build/. Used by play.sh and test.sh; safe to run again.
# --test adds what only the test suite uses: a PulseAudio server to play
# through (left out beside PipeWire's PulseAudio layer, which it would
# replace; that test is skipped then), numpy to measure the recording, and
# clang with its sanitizer and libFuzzer runtimes for scripts/fuzz.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config libsdl2-dev libxmp-dev libpng-dev zlib1g-dev
          googletest libgtest-dev libbenchmark-dev libfreetype-dev fonts-nanum
          imagemagick sox python3 console-data xvfb xauth xdotool openbox x11-utils
          desktop-file-utils appstream man-db)
if [ "${1:-}" = "--test" ]; then
  packages+=(pulseaudio-utils python3-numpy clang libclang-rt-dev)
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
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
