#!/usr/bin/env bash
# Set up everything, make the free data pack if it is not there yet, and
# start the game on it. Extra arguments go to vshoot (e.g. --scale 2).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# (again when the generator was rebuilt since the pack was made)
if [ ! -f build/datapack/deatmetl.mod ] || [ build/mkdata -nt build/datapack/deatmetl.mod ]; then
  mkdir -p build/datapack
  build/mkdata build/datapack
fi
exec build/vshoot --data build/datapack "$@"
