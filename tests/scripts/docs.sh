#!/usr/bin/env bash
# The docs check (scripts/check-docs.py): the tree's READMEs, HACKING.md and
# NOTES.md pass, and a copy of the tree with one stale path or option
# planted in a doc fails, naming the doc, the line and the name.
set -uo pipefail
vshoot=$1 mkdata=$2 src=$3 work=$4
check="$src/scripts/check-docs.py"
status=0

out=$(python3 "$check" "$src" "$vshoot" "$mkdata") || { echo "FAIL the tree itself:"; echo "$out"; exit 1; }
echo "ok the tree: $out"

# A view of the tree in which one doc is a copy with a line added at its
# end: links to everything else, so nothing is copied but that doc.
view_with() {
  local doc=$1 line=$2 view="$work/view"
  rm -rf "$view"; mkdir -p "$view"
  for f in "$src"/* "$src"/.ci; do [ -e "$f" ] && ln -s "$f" "$view/$(basename "$f")"; done
  local dir; dir=$(dirname "$doc")
  if [ "$dir" != . ]; then
    rm "$view/$dir"; mkdir "$view/$dir"
    for f in "$src/$dir"/*; do ln -s "$f" "$view/$dir/$(basename "$f")"; done
  fi
  rm "$view/$doc"
  { cat "$src/$doc"; echo; echo "$line"; } > "$view/$doc"
  echo "$view"
}

# doc | line added at its end | what the report must say
cases=(
  'game/README.md|The map lives in `game/scroller.cpp`.|names `game/scroller.cpp`'
  'shell/README.md|Screens: `oldscreens.h`.|names `oldscreens.h`'
  'tools/README.md|The manual comes from `build/mkman.cpp`.|names `build/mkman.cpp`'
  'HACKING.md|See `tests/replays/gone.replay`.|names `tests/replays/gone.replay`'
  'NOTES.md|Run `build/vshoot --mirror` to flip the picture.|--mirror is not an option of vshoot'
  'README.md|Try `--scale=9x`, `--no-such-thing`.|--no-such-thing is not an option of vshoot'
  'tools/README.md|`build/mkdata --headless DIR` writes the pack.|--headless is not an option of mkdata'
)
for c in "${cases[@]}"; do
  IFS='|' read -r doc line want <<< "$c"
  view=$(view_with "$doc" "$line")
  if out=$(python3 "$check" "$view" "$vshoot" "$mkdata"); then
    echo "FAIL $doc with '$line' passed the check"; status=1
  elif ! grep -qF -- "$want" <<< "$out" || ! grep -qF -- "$doc:" <<< "$out"; then
    echo "FAIL $doc with '$line': the report does not say '$want':"; echo "$out"; status=1
  else
    echo "ok $doc with '$line' fails: $(grep -F -- "$want" <<< "$out")"
  fi
done

# Names that are no stale paths or foreign options pass.
for line in 'Build with `cmake --build build --target uninstall`, run `build/vshoot --headless`.' \
            'Copy your files to `$XDG_DATA_HOME/vshoot` or `~/.local/share/vshoot/`.' \
            'The site holds `vshoot.js`; replays are `tests/replays/NAME.replay`.' \
            '`build/mkdata --preview DIR` and `mkdata --lang en DIR`, played with `vshoot --lang en`.'; do
  view=$(view_with README.md "$line")
  if out=$(python3 "$check" "$view" "$vshoot" "$mkdata"); then echo "ok '$line' passes"
  else echo "FAIL '$line' counts as stale:"; echo "$out"; status=1; fi
done
exit $status
