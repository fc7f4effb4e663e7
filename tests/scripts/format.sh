#!/usr/bin/env bash
# The C and C++ sources are laid out as .clang-format says
# (scripts/check-format.sh; scripts/check-format.sh --apply fixes them).
# Args: vshoot-binary mkdata-binary source-dir work-dir
set -uo pipefail
src=$3
command -v clang-format >/dev/null || { echo "format: clang-format is not installed (apt-get install clang-format)"; exit 1; }
cd "$src" && scripts/check-format.sh
