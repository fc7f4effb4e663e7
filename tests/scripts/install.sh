#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: the programs, the free data pack in
# share/vshoot, the manual page (made from the option table), a valid
# desktop entry and AppStream metainfo, and the ship's icon in every size.
# Args: vshoot-binary mkdata-binary source-dir work-dir
set -uo pipefail
vshoot=$1 work=$4
build=$(dirname "$vshoot")
rm -rf "$work"; mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/log" 2>&1 || fail "cmake --install failed: $(tail -n 3 "$work/log")"

for f in bin/vshoot bin/mkdata share/man/man6/vshoot.6 share/applications/vshoot.desktop \
         share/metainfo/io.github.vshoot.metainfo.xml; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
for name in gpics.pcx go1.pcx fly.pcx bground.pcx ggechar.chr gfnt.fnt eboss1.mid eboss1.lef eboss1.rgt \
            tile.map HANGUL.FNT test1.wav test3.wav test4.wav th2.wav l1.wav thunder.wav deatmetl.mod; do
  [ -s "$prefix/share/vshoot/$name" ] || fail "the data pack lacks $name"
done
[ "$(ls "$prefix/share/vshoot" | wc -l)" -eq 18 ] || fail "share/vshoot holds more than the eighteen files"
for n in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${n}x$n/apps/vshoot.png
  [ -s "$icon" ] || fail "no ${n}x$n icon"
  [ "$(identify -format '%wx%h %[channels]' "$icon" 2>/dev/null)" = "${n}x$n srgba" ] \
    || fail "the ${n}x$n icon is $(identify -format '%wx%h %[channels]' "$icon")"
done
echo "ok: programs, data pack, manual page, desktop entry, metainfo and six icons installed"

desktop-file-validate "$prefix/share/applications/vshoot.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/io.github.vshoot.metainfo.xml" >"$work/as" 2>&1 \
  || fail "the metainfo is not valid: $(cat "$work/as")"
echo "ok: the desktop entry and the metainfo validate"

man -l "$prefix/share/man/man6/vshoot.6" >"$work/man.txt" 2>"$work/man.err" || fail "man cannot read the page: $(cat "$work/man.err")"
for opt in $("$vshoot" --help | grep -o -- '^  --[a-z-]*'); do
  grep -q -- "$opt" "$work/man.txt" || fail "the manual page lacks $opt"
done
grep -q 'Alt+Enter' "$work/man.txt" || fail "the manual page lacks the controls"
echo "ok: the manual page lists every option of --help and the controls"

# The installed game started anywhere finds the installed pack by itself.
mkdir -p "$work/elsewhere" "$work/home"
(cd "$work/elsewhere" && HOME="$work/home" XDG_DATA_HOME="" "$prefix/bin/vshoot" --headless --frames 3 \
  >/dev/null 2>"$work/err") || fail "the installed game did not start on its pack: $(cat "$work/err")"
echo "ok: the installed game finds its data pack from any folder"

# An installed pack that lost a file: the hint names that file in the pack
# (the fullest folder), every folder looked in, and the installed generator.
rm "$prefix/share/vshoot/tile.map"
(cd "$work/elsewhere" && HOME="$work/home" XDG_DATA_HOME="" "$prefix/bin/vshoot" --headless --frames 3 \
  >/dev/null 2>"$work/err"); st=$?
pack=$prefix/bin/../share/vshoot
want="vshoot: data file \"tile.map\" is missing from $pack (looked in $work/elsewhere, $work/home/.local/share/vshoot and $pack, none complete); get the free pack: \"$prefix/bin/mkdata DIR\", then \"vshoot --data DIR\""
[ $st -eq 1 ] && [ "$(tail -n 1 "$work/err")" = "$want" ] \
  || fail "an installed pack without tile.map: exit $st, $(cat "$work/err")
instead of: $want"
echo "ok: an installed pack without tile.map: that file, the folders and the installed generator named"
