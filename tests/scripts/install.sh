#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: the programs, the free data pack in
# a folder of its own (never the player's $XDG_DATA_HOME/vshoot, even when
# the prefix is ~/.local), the manual pages, a valid desktop entry and
# AppStream metainfo, the ship's icon in every size; the uninstall target
# removes exactly what was installed.
# Args: vshoot-binary mkdata-binary source-dir work-dir
set -uo pipefail
vshoot=$1 work=$4
build=$(dirname "$vshoot")
rm -rf "$work"; mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
names="gpics.pcx go1.pcx fly.pcx bground.pcx ggechar.chr gfnt.fnt eboss1.mid eboss1.lef eboss1.rgt
       tile.map HANGUL.FNT test1.wav test3.wav test4.wav th2.wav l1.wav thunder.wav deatmetl.mod"
manifest=$build/install_manifest.txt

# A player's own folder: two original files, a screenshot and a note.
player_files() {
  mkdir -p "$1/screenshots"
  printf 'the player own go1.pcx' >"$1/go1.pcx"
  printf 'the player own fly.pcx' >"$1/FLY.PCX"
  printf 'a picture' >"$1/screenshots/vshoot-1.png"
  printf 'notes' >"$1/readme.txt"
}
fingerprint() { (cd "$1" && find . -print0 | sort -z | xargs -0 ls -ld --time-style=+ | awk '{$2=""; print}'; \
                 find . -type f -print0 | sort -z | xargs -0 sha256sum); }

# Install with HOME and XDG_DATA_HOME as given ("-" leaves XDG_DATA_HOME
# unset), into prefix $3; the player's folder $4 stays byte-identical and
# unlisted through the install and the uninstall, which leaves nothing of
# the install behind.
install_case() {
  local home=$1 xdg=$2 prefix=$3 player=$4 what=$5
  player_files "$player"
  fingerprint "$player" >"$work/player.before"
  local env=(env)
  if [ "$xdg" = "-" ]; then env+=(-u XDG_DATA_HOME); else env+=(XDG_DATA_HOME="$xdg"); fi
  env+=(HOME="$home")
  "${env[@]}" cmake --install "$build" --prefix "$prefix" >"$work/log" 2>&1 \
    || fail "$what: cmake --install failed: $(tail -n 3 "$work/log")"
  fingerprint "$player" | cmp -s - "$work/player.before" || fail "$what: the install changed the player's folder $player"
  grep -q "^$player/" "$manifest" && fail "$what: the manifest lists the player's folder: $(grep "^$player/" "$manifest")"
  cp "$manifest" "$work/manifest" || fail "$what: no install manifest"
  "${env[@]}" cmake --build "$build" --target uninstall >"$work/log" 2>&1 \
    || fail "$what: the uninstall target failed: $(tail -n 3 "$work/log")"
  fingerprint "$player" | cmp -s - "$work/player.before" || fail "$what: the uninstall changed the player's folder $player"
  while read -r f; do [ -e "$f" ] && fail "$what: the uninstall left $f"; done <"$work/manifest"
  left=$(find "$prefix" -type f ! -path "$player/*")
  [ -z "$left" ] || fail "$what: files left after the uninstall: $left"
  echo "ok: $what: the player's folder byte-identical through install and uninstall, unlisted, nothing left"
}

# The ~/.local case: the prefix's share/vshoot IS the player's folder.
install_case "$work/home" - "$work/home/.local" "$work/home/.local/share/vshoot" "prefix ~/.local"
# XDG_DATA_HOME inside the prefix's share.
install_case "$work/home2" "$work/xdg/share" "$work/xdg" "$work/xdg/share/vshoot" "XDG_DATA_HOME under the prefix"

# The install's contents, into a prefix of its own.
prefix=$work/prefix
HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" cmake --install "$build" --prefix "$prefix" >"$work/log" 2>&1 \
  || fail "cmake --install failed: $(tail -n 3 "$work/log")"
pack=$prefix/share/vshoot-freepack
for f in bin/vshoot bin/vshoot-mkdata share/man/man6/vshoot.6 share/man/man6/vshoot-mkdata.6 \
         share/applications/vshoot.desktop share/metainfo/io.github.vshoot.metainfo.xml; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
[ -e "$prefix/bin/mkdata" ] && fail "the generator is installed under the generic name bin/mkdata"
[ -e "$prefix/share/vshoot" ] && fail "the install wrote share/vshoot, the name of the player's folder"
for name in $names; do
  [ -s "$pack/$name" ] || fail "the data pack lacks $name"
done
[ "$(ls "$pack" | wc -l)" -eq 18 ] || fail "the pack's folder holds more than the eighteen files"
for n in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${n}x$n/apps/vshoot.png
  [ -s "$icon" ] || fail "no ${n}x$n icon"
  [ "$(identify -format '%wx%h %[channels]' "$icon" 2>/dev/null)" = "${n}x$n srgba" ] \
    || fail "the ${n}x$n icon is $(identify -format '%wx%h %[channels]' "$icon")"
done
echo "ok: programs, data pack, manual pages, desktop entry, metainfo and six icons installed"

desktop-file-validate "$prefix/share/applications/vshoot.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/io.github.vshoot.metainfo.xml" >"$work/as" 2>&1 \
  || fail "the metainfo is not valid: $(cat "$work/as")"
grep -q '^[EWIP]:' "$work/as" && fail "the metainfo has remarks: $(cat "$work/as")"
meta=$prefix/share/metainfo/io.github.vshoot.metainfo.xml
version=$("$vshoot" --version | awk '{print $2}')
for want in '<project_license>' '<developer_name>' '<url type="homepage">' '<screenshot type="default">' \
            "<release version=\"$version\"" '<content_rating type="oars-1.1">' '<binary>vshoot-mkdata</binary>'; do
  grep -qF "$want" "$meta" || fail "the metainfo lacks $want"
done
echo "ok: the desktop entry and the metainfo validate (pedantic); the metainfo names licence, developer, URL, screenshots, release $version"

man -l "$prefix/share/man/man6/vshoot.6" >"$work/man.txt" 2>"$work/man.err" || fail "man cannot read the page: $(cat "$work/man.err")"
for opt in $("$vshoot" --help | grep -o -- '^  --[a-z-]*'); do
  grep -q -- "$opt" "$work/man.txt" || fail "the manual page lacks $opt"
done
grep -q 'Alt+Enter' "$work/man.txt" || fail "the manual page lacks the controls"
grep -q 'vshoot-mkdata DIR' "$work/man.txt" || fail "the manual page does not name the installed generator"
grep -q 'play.sh\|build/' "$work/man.txt" && fail "the manual page names the source tree: $(grep 'play.sh\|build/' "$work/man.txt")"
man -l "$prefix/share/man/man6/vshoot-mkdata.6" >"$work/man2.txt" 2>"$work/man.err" || fail "man cannot read the generator's page"
for opt in --preview --lang --icon; do
  grep -q -- "$opt" "$work/man2.txt" || fail "the generator's manual page lacks $opt"
done
echo "ok: the manual pages list every option and name the installed generator"

# The installed game speaks for itself: its help names its own generator.
"$prefix/bin/vshoot" --help >"$work/help.txt"
grep -q "$prefix/bin/vshoot-mkdata DIR" "$work/help.txt" || fail "the installed --help does not name its generator: $(tail -n 5 "$work/help.txt")"
grep -q 'play.sh' "$work/help.txt" && fail "the installed --help names scripts/play.sh"
PATH="$prefix/bin:$PATH" vshoot --help | grep -q '"vshoot-mkdata DIR"' || fail "on PATH, --help does not name vshoot-mkdata"
"$prefix/bin/vshoot-mkdata" --help | grep -q '^usage: vshoot-mkdata ' || fail "the installed generator's usage names another program"
"$prefix/bin/vshoot-mkdata" "$work/pack2" || fail "the installed generator does not write a pack"
# Never over the original files in the player's own folder.
mkdir -p "$work/home4/.local/share/vshoot"
printf 'the player own go1.pcx' >"$work/home4/.local/share/vshoot/GO1.PCX"
(cd "$work/home4/.local/share/vshoot" && HOME="$work/home4" XDG_DATA_HOME="" "$prefix/bin/vshoot-mkdata" . 2>"$work/err") \
  && fail "the generator wrote over the player's folder"
[ "$(ls "$work/home4/.local/share/vshoot")" = GO1.PCX ] && [ "$(cat "$work/home4/.local/share/vshoot/GO1.PCX")" = 'the player own go1.pcx' ] \
  || fail "the generator changed the player's folder"
grep -q 'your own data folder' "$work/err" || fail "the refusal does not say why: $(cat "$work/err")"
diff -r "$pack" "$work/pack2" >/dev/null || fail "the installed generator's pack differs from the installed pack"
echo "ok: the installed --help names the installed generator, which writes the installed pack"

# The installed game started anywhere finds the installed pack by itself.
mkdir -p "$work/elsewhere" "$work/home"
(cd "$work/elsewhere" && HOME="$work/home" XDG_DATA_HOME="" "$prefix/bin/vshoot" --headless --frames 3 \
  >/dev/null 2>"$work/err") || fail "the installed game did not start on its pack: $(cat "$work/err")"
echo "ok: the installed game finds its data pack from any folder"

# An installed pack that lost a file: the hint names that file in the pack
# (the fullest folder), every folder looked in, and the installed generator.
rm "$pack/tile.map"
(cd "$work/elsewhere" && HOME="$work/home" XDG_DATA_HOME="" "$prefix/bin/vshoot" --headless --frames 3 \
  >/dev/null 2>"$work/err"); st=$?
shown=$prefix/bin/../share/vshoot-freepack
want="vshoot: data file \"tile.map\" is missing from $shown (looked in $work/elsewhere, $work/home/.local/share/vshoot and $shown, none complete); get the free pack: \"$prefix/bin/vshoot-mkdata DIR\", then \"vshoot --data DIR\""
[ $st -eq 1 ] && [ "$(tail -n 1 "$work/err")" = "$want" ] \
  || fail "an installed pack without tile.map: exit $st, $(cat "$work/err")
instead of: $want"
echo "ok: an installed pack without tile.map: that file, the folders and the installed generator named"

# A pack's folder chosen inside the player's folder is refused before
# anything is copied.
cmake -S "$3" -B "$work/badbuild" -DVSHOOT_TESTS=OFF -DVSHOOT_BENCH=OFF -DVSHOOT_INSTALL_PACKDIR=share/vshoot/pack \
  >"$work/log" 2>&1 || fail "configure failed: $(tail -n 3 "$work/log")"
mkdir -p "$work/home3/.local/share/vshoot"
HOME="$work/home3" XDG_DATA_HOME="" cmake -DCMAKE_INSTALL_PREFIX="$work/home3/.local" -P "$work/badbuild/cmake_install.cmake" \
  >"$work/log" 2>&1 && fail "an install into the player's folder went ahead"
grep -q "player's data folder" "$work/log" || fail "the refusal does not say why: $(cat "$work/log")"
[ -z "$(find "$work/home3" -type f)" ] || fail "the refused install wrote $(find "$work/home3" -type f)"
echo "ok: a pack folder inside the player's folder is refused before anything is written"

# Debian's games layout through the standard directory variables: the game
# in games/, the pack under share/games/vshoot/, the desktop's files where
# desktops look, and the game finds its pack there.
games=$work/games
cmake -S "$3" -B "$games" -DCMAKE_BUILD_TYPE=Release -DVSHOOT_TESTS=OFF -DVSHOOT_BENCH=OFF \
  -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games >"$work/log" 2>&1 \
  && cmake --build "$games" --target vshoot vshoot_dist -j"$(nproc)" >"$work/log" 2>&1 \
  && DESTDIR="$work/root" cmake --install "$games" --prefix /usr >"$work/log" 2>&1 \
  || fail "the games layout did not build and install: $(tail -n 5 "$work/log")"
(cd "$work/root" && find . -type f | sed 's|^\./|/|' | grep -v '^/usr/share/games/vshoot/freepack/' | sort) >"$work/games.list"
cat >"$work/games.want" <<'LIST'
/usr/games/vshoot
/usr/games/vshoot-mkdata
/usr/share/applications/vshoot.desktop
/usr/share/icons/hicolor/128x128/apps/vshoot.png
/usr/share/icons/hicolor/16x16/apps/vshoot.png
/usr/share/icons/hicolor/256x256/apps/vshoot.png
/usr/share/icons/hicolor/32x32/apps/vshoot.png
/usr/share/icons/hicolor/48x48/apps/vshoot.png
/usr/share/icons/hicolor/64x64/apps/vshoot.png
/usr/share/man/man6/vshoot-mkdata.6
/usr/share/man/man6/vshoot.6
/usr/share/metainfo/io.github.vshoot.metainfo.xml
LIST
diff "$work/games.want" "$work/games.list" >"$work/games.diff" || fail "the games layout installs otherwise: $(cat "$work/games.diff")"
for name in $names; do
  [ -s "$work/root/usr/share/games/vshoot/freepack/$name" ] || fail "the games layout's pack lacks $name"
done
(cd "$work/elsewhere" && HOME="$work/home" XDG_DATA_HOME="" "$work/root/usr/games/vshoot" --headless --frames 3 \
  >/dev/null 2>"$work/err") || fail "the games layout's game did not find its pack: $(cat "$work/err")"
echo "ok: the games layout: games/vshoot, the pack in share/games/vshoot/freepack, the desktop files in share"
