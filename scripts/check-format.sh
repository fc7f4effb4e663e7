#!/usr/bin/env bash
# The C and C++ sources against .clang-format.
#
#   scripts/check-format.sh           list the files that would change and
#                                     the number of lines; exit 1 if any
#   scripts/check-format.sh --apply   format every source in place
#
# CLANG_FORMAT names the program (default clang-format; Debian's
# clang-format 14 is what the settings were measured with).
set -euo pipefail
cd "$(dirname "$0")/.."
cf=${CLANG_FORMAT:-clang-format}
command -v "$cf" >/dev/null || { echo "check-format: $cf not found (Debian package clang-format)" >&2; exit 2; }
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.c')
if [ "${1:-}" = --apply ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 20 "$cf" -i --style=file
  exit 0
fi
changed=0 nfiles=0
for f in "${files[@]}"; do
  n=$("$cf" --style=file "$f" | diff "$f" - | grep -c '^<' || true)
  if [ "$n" -gt 0 ]; then
    echo "$f: $n lines"
    changed=$((changed + n)) nfiles=$((nfiles + 1))
  fi
done
if [ "$changed" -gt 0 ]; then
  echo "check-format: $changed lines in $nfiles of ${#files[@]} files differ from .clang-format (scripts/check-format.sh --apply)"
  exit 1
fi
echo "check-format: ${#files[@]} files as .clang-format has them"
