#!/usr/bin/env bash
# The Debian package: scripts/deb.sh builds build/vshoot_VERSION_ARCH.deb
# (lintian without errors), then it is installed on this machine with
# apt-get install ./FILE.deb; the installed /usr/games/vshoot, started in
# an empty folder by a player without data, finds the installed pack and
# plays a regression replay to its expected trace; apt-get purge removes
# it, and nothing of it is left: none of its files and folders, no line in
# dpkg's status. 77 (skipped) without root or sudo, and where a vshoot
# package is already installed (a player's own, not this test's to remove).
# Args: vshoot-binary mkdata-binary source-dir work-dir
set -uo pipefail
src=$3 work=$4
fail() { echo "FAIL: $*"; exit 1; }

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo -n true 2>/dev/null || { echo "SKIP: installing a package needs root or sudo"; exit 77; }
  sudo="sudo"
fi
apt() { DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 -o Acquire::Lock::Timeout=600 "$@"; }

rm -rf "$work"; mkdir -p "$work/home" "$work/play"
start=$(date +%s)
"$src/scripts/deb.sh" >"$work/build.log" 2>&1 ||
  { tail -n 30 "$work/build.log"; fail "scripts/deb.sh failed"; }
version=$(sed -n 's/^project(vshoot VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
deb=$src/build/vshoot_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
[ -f "$deb" ] || fail "no $deb"
echo "ok: scripts/deb.sh built $(basename "$deb") in $(($(date +%s) - start)) s; $(grep '^deb.sh: lintian' "$work/build.log")"

# One install at a time on a machine (other checkouts run this test too):
# the package is the machine's, from the look at its status to the purge.
exec 9>/tmp/vshoot-deb-package.lock
waited=$(date +%s)
flock -w 900 9 || { echo "SKIP: another run of this test held the package for 15 minutes"; exit 77; }
[ $(($(date +%s) - waited)) -lt 2 ] || echo "waited $(($(date +%s) - waited)) s for another run of this test"
status() { dpkg-query -W -f='${Status}' vshoot 2>/dev/null; }
case $(status) in
  ""|"unknown ok not-installed"|"purge ok not-installed") ;;
  *) echo "SKIP: a vshoot package is installed here ($(status)); this test installs and purges its own"; exit 77 ;;
esac

# What the package holds, for the look after the purge.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | grep -v '^$' | grep -v '^/$' >"$work/contents"
for f in /usr/games/vshoot /usr/games/vshoot-mkdata /usr/share/games/vshoot/freepack/gpics.pcx \
         /usr/share/applications/vshoot.desktop /usr/share/metainfo/io.github.vshoot.metainfo.xml \
         /usr/share/icons/hicolor/48x48/apps/vshoot.png /usr/share/man/man6/vshoot.6.gz \
         /usr/share/man/man6/vshoot-mkdata.6.gz /usr/share/doc/vshoot/copyright; do
  grep -qx "$f" "$work/contents" || fail "the package has no $f"
done
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2' || fail "the package does not depend on SDL2 ($(dpkg-deb -f "$deb" Depends))"

trap 'apt purge -y -qq vshoot >/dev/null 2>&1' EXIT
apt install -y -qq "$deb" >"$work/install.log" 2>&1 || { tail -n 20 "$work/install.log"; fail "apt-get install $deb failed"; }
[ "$(status)" = "install ok installed" ] || fail "after apt-get install the package is '$(status)'"

# The installed game, as a player starts it: no data of their own, no
# --data; it must take the installed pack and play the replay exactly.
replay=$src/tests/replays/play_move.replay
args=$(sed -n '1s/^# args://p' "$replay")
st=0
# shellcheck disable=SC2086
(cd "$work/play" && env -u XDG_DATA_HOME HOME="$work/home" /usr/games/vshoot --headless --replay "$replay" \
  --trace "$work/play.trace" $args >"$work/out" 2>"$work/err") || st=$?
[ $st -eq 0 ] || { cat "$work/err"; fail "the installed game exited $st"; }
cmp -s "$src/tests/replays/play_move.trace" "$work/play.trace" || fail "the installed game's trace differs from the expected one"
echo "ok: the installed /usr/games/vshoot plays play_move on its installed pack to the expected trace"
env HOME="$work/home" /usr/games/vshoot-mkdata "$work/pack" >/dev/null 2>&1 || fail "the installed vshoot-mkdata failed"
diff -r "$work/pack" /usr/share/games/vshoot/freepack >/dev/null || fail "vshoot-mkdata's pack differs from the installed one"
echo "ok: the installed vshoot-mkdata writes the installed pack's bytes"

apt purge -y -qq vshoot >"$work/purge.log" 2>&1 || { tail -n 20 "$work/purge.log"; fail "apt-get purge vshoot failed"; }
trap - EXIT
case $(status) in
  ""|"unknown ok not-installed") ;;
  *) fail "after the purge dpkg still knows the package: '$(status)'" ;;
esac
grep -q '^Package: vshoot$' /var/lib/dpkg/status && fail "dpkg's status still has a vshoot entry"
[ -e /var/lib/dpkg/info/vshoot.list ] && fail "dpkg still keeps /var/lib/dpkg/info/vshoot.list"
left=()
while read -r path; do
  [ -e "$path" ] || continue
  # A folder stays when another package has it (/usr/games, the icon
  # theme's) or it holds what is not ours; an empty one of ours is left over.
  if [ -d "$path" ] && { [ -n "$(dpkg -S "$path" 2>/dev/null)" ] || [ -n "$(ls -A "$path")" ]; }; then continue; fi
  left+=("$path")
done <"$work/contents"
[ ${#left[@]} -eq 0 ] || fail "left behind after the purge: ${left[*]}"
echo "ok: apt-get purge leaves none of the package's $(wc -l <"$work/contents") files and folders, nor a dpkg entry"
