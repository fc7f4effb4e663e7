#!/usr/bin/env bash
# The layering check (scripts/check-layers.py): the tree as it is passes,
# and a copy of it with one deliberately wrong include, use of SDL or
# libxmp, or reach for the shell's state from below fails, naming the file.
set -uo pipefail
src=$3 work=$4
check="$src/scripts/check-layers.py"
status=0

out=$(python3 "$check" "$src") || { echo "FAIL the tree itself:"; echo "$out"; exit 1; }
echo "ok the tree: $out"

folders=(platform render sound resources game tools shell dist)
# file to break | line added at its top | what the report must name
cases=(
  'game/map.cpp|#include "shell/session.h"|game/map.cpp:1: game/ includes "shell/session.h"'
  'game/enemies.cpp|#include "shell/screens.h"|game/enemies.cpp:1: game/ includes "shell/screens.h"'
  'game/map.cpp|#include "../shell/screens.h"|game/map.cpp:1: "../shell/screens.h": name the folder from the top'
  'game/enemies.h|struct Flow;|game/enemies.h:1: game/ names Flow, the shell'"'"'s own state'
  'game/frame.cpp|int rt2_of(const FrontEnd& f);|game/frame.cpp:1: game/ names FrontEnd'
  'sound/sound.h|struct Flow;|sound/sound.h:1: sound/ names Flow'
  'platform/mouse.cpp|#include "render/buffers.h"|platform/mouse.cpp:1: platform/ includes'
  'render/text.cpp|#include "resources/texts.h"|render/text.cpp:1: render/ includes'
  'sound/mixer.cpp|#include "game/world.h"|sound/mixer.cpp:1: sound/ includes'
  'resources/loader.cpp|#include "sound/sound.h"|resources/loader.cpp:1: resources/ includes'
  'tools/mkdata.cpp|#include "game/frame.h"|tools/mkdata.cpp:1: tools/ includes'
  'game/frame.cpp|#include "world.h"|game/frame.cpp:1: "world.h": name the folder'
  'game/frame.cpp|#include <SDL.h>|game/frame.cpp:1: SDL'
  'shell/session.cpp|static int t = SDL_GetTicks();|shell/session.cpp:1: SDL (SDL_GetTicks)'
  'platform/video.cpp|#include <SDL.h>|platform/video.cpp:1: SDL (<SDL.h>) outside the sdl_* files'
  'shell/main.cpp|#include <xmp.h>|shell/main.cpp:1: libxmp'
)
for c in "${cases[@]}"; do
  IFS='|' read -r file line want <<< "$c"
  copy="$work/tree"
  rm -rf "$copy"; mkdir -p "$copy"
  for f in "${folders[@]}"; do [ -d "$src/$f" ] && cp -r "$src/$f" "$copy/"; done
  { echo "$line"; cat "$src/$file"; } > "$copy/$file"
  if out=$(python3 "$check" "$copy"); then
    echo "FAIL $file with '$line' passed the check"; status=1
  elif ! grep -qF "$want" <<< "$out"; then
    echo "FAIL $file with '$line': the report does not say '$want':"; echo "$out"; status=1
  else
    echo "ok $file with '$line' fails: $(grep -F "$want" <<< "$out")"
  fi
done
# A comment or a string that speaks of SDL is no use of it.
for line in '// SDL_Init is called by the platform layer' 'static const char* help = "SDL_AUDIODRIVER=dummy";'; do
  rm -rf "$copy"; mkdir -p "$copy"
  for f in "${folders[@]}"; do [ -d "$src/$f" ] && cp -r "$src/$f" "$copy/"; done
  { echo "$line"; cat "$src/game/frame.cpp"; } > "$copy/game/frame.cpp"
  if python3 "$check" "$copy" >/dev/null; then echo "ok '$line' is no use of SDL"
  else echo "FAIL '$line' counts as a use of SDL"; status=1; fi
done
exit $status
