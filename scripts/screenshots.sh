#!/usr/bin/env bash
# Makes the README's screenshots in dist/screenshots/ with --shot, headless,
# on the free data pack: the story, the menu and a game under way.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/vshoot ] && [ -x build/mkdata ] || scripts/setup.sh
pack=$(mktemp -d)
trap 'rm -rf "$pack"' EXIT
build/mkdata "$pack" >/dev/null
mkdir -p dist/screenshots
printf '1 39 b9\n2 39 b9\n4 1c 9c\n' > "$pack/play.replay"  # Space, Space, Enter: a game from frame 4
build/vshoot --headless --data "$pack" --replay tests/replays/frontend_idle.replay --frames 1300 \
  --shot 600:dist/screenshots/story.png --shot 1300:dist/screenshots/menu.png >/dev/null
build/vshoot --headless --data "$pack" --replay "$pack/play.replay" --frames 700 \
  --shot 700:dist/screenshots/play.png >/dev/null
echo "dist/screenshots: story.png menu.png play.png"
