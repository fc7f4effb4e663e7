#!/bin/bash
# The play sprites against the stage tiles they fly over: prints each
# stage tile's mean luminance, the weakest sprite-tile pairs and the
# minimum ratio; fails when a sprite comes closer than 1.5 times to a tile.
# Args: vshoot-binary mkdata-binary source-dir work-dir
set -euo pipefail
mkdata=$2
src=$3
work=$4
command -v python3 >/dev/null || { echo "python3 is not installed"; exit 1; }
rm -rf "$work"
mkdir -p "$work/pack"
"$mkdata" "$work/pack" >/dev/null
python3 "$src/tests/scripts/datapack_contrast.py" "$work/pack" --min 1.5
