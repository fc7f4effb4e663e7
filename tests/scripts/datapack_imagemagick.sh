#!/bin/bash
# ImageMagick, an independent PCX reader, against the game's own reader on
# the four pictures of the free data pack: size, depth, palette and pixels.
# Args: vshoot-binary mkdata-binary source-dir work-dir
set -euo pipefail
mkdata=$2
work=$4
pcxdump="$(dirname "$mkdata")/pcxdump"
command -v identify >/dev/null || { echo "ImageMagick is not installed (apt-get install imagemagick)"; exit 1; }
rm -rf "$work"
mkdir -p "$work/pack"
"$mkdata" "$work/pack" 2>/dev/null
fail=0
for f in gpics.pcx go1.pcx fly.pcx bground.pcx; do
  p="$work/pack/$f"
  info=$(identify -format "%w %h %z %r" "$p")
  case "$info" in
    "640 480 8 PseudoClass"*) ;;
    *) echo "$f: ImageMagick sees '$info', not a 640x480 8-bit palette picture"; fail=1; continue ;;
  esac
  # Palette: ImageMagick's colormap (8-bit levels) against the game's 6-bit one.
  identify -verbose "$p" | awk '/^  Colormap:/{on=1; next} on && /^ +[0-9]+: \(/{gsub(/[(),:]/," "); print $1, int($2/4), int($3/4), int($4/4); next} on{exit}' \
    > "$work/$f.im_palette"
  "$pcxdump" --palette "$p" > "$work/$f.our_palette"
  if ! cmp -s "$work/$f.im_palette" "$work/$f.our_palette"; then
    echo "$f: palettes differ"; diff "$work/$f.im_palette" "$work/$f.our_palette" | head -5; fail=1
  fi
  # Pixels through the palette.
  convert "$p" -depth 8 rgb:"$work/$f.im.rgb"
  "$pcxdump" --rgb "$p" > "$work/$f.our.rgb"
  if ! cmp -s "$work/$f.im.rgb" "$work/$f.our.rgb"; then
    echo "$f: pixels differ"; cmp "$work/$f.im.rgb" "$work/$f.our.rgb" | head -2; fail=1
  fi
done
[ "$fail" = 0 ] && echo "the four pictures read the same in ImageMagick and in the game"
exit $fail
