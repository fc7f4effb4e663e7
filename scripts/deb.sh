#!/usr/bin/env bash
# Builds the Debian package build/vshoot_VERSION_ARCH.deb with the usual
# tools (debian/, dpkg-buildpackage with debhelper), in the games layout:
# /usr/games/vshoot and /usr/games/vshoot-mkdata, the free pack made at
# package time in /usr/share/games/vshoot/freepack, the manual pages, the
# desktop entry, icons and metainfo under /usr/share. Its dependencies are
# worked out from the binaries (dpkg-shlibdeps). Then checks it with
# lintian, which must report no error. Installs what it needs (debhelper,
# the build dependencies, lintian) when missing.
#
#   scripts/deb.sh
#
# The package is built from a copy of the tree (the files git knows, and
# new ones it does not ignore) in build/deb/, so the tree itself stays as
# it is; VSHOOT_DEB_BUILD names another folder for it. The CMake build
# there is kept: a second run compiles only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

case ${1:-} in
  "") ;;
  -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "deb.sh: unknown option $1" >&2; exit 2 ;;
esac
work=$(realpath -m "${VSHOOT_DEB_BUILD:-build/deb}")
jobs=$(nproc 2>/dev/null || echo 2)

# 1. The tools and the build dependencies that debian/control names.
build_deps=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' debian/control | sed '$d' | sed 's/^Build-Depends://' |
  tr ',' '\n' | sed 's/(.*)//; s/[[:space:]]//g' | grep -v '^$' | sed 's/^debhelper-compat$/debhelper/')
# shellcheck disable=SC2086
scripts/need.sh deb.sh dpkg-dev debhelper fakeroot lintian $build_deps

# 2. The version: the project's, as the package's changelog says it.
version=$(sed -n 's/^project(vshoot VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "deb.sh: no version in CMakeLists.txt" >&2; exit 1; }
if [ "$(dpkg-parsechangelog -S Version)" != "$version" ]; then
  echo "deb.sh: debian/changelog is at $(dpkg-parsechangelog -S Version), the project at $version:" \
       "add a changelog entry (dch -v $version)" >&2
  exit 1
fi
arch=$(dpkg-architecture -qDEB_HOST_ARCH)

# 3. A copy of the tree, built there.
# The copy keeps the files' times, so the kept CMake build ($work/cmake)
# sees only what changed.
src=$work/vshoot-$version
rm -rf "$src" "$work"/*.deb "$work"/*.buildinfo "$work"/*.changes
mkdir -p "$src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    tar --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -xf - -C "$src"
else
  tar --exclude='./build*' -cf - . | tar -xf - -C "$src"
fi
echo "deb.sh: building vshoot $version for $arch in $work"
# The package's file times from the last change, so two builds match.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -S Timestamp)}
(cd "$src" && DEB_BUILD_OPTIONS="nocheck noddebs parallel=$jobs" VSHOOT_DEB_CMAKE_BUILD="$work/cmake" \
  dpkg-buildpackage -b -nc -us -uc --no-sign >"$work/build.log" 2>&1) || {
  tail -n 40 "$work/build.log" >&2
  echo "deb.sh: dpkg-buildpackage failed; see $work/build.log" >&2
  exit 1
}
deb=vshoot_${version}_${arch}.deb
[ -f "$work/$deb" ] || { echo "deb.sh: dpkg-buildpackage made no $deb" >&2; exit 1; }
mkdir -p build
mv "$work/$deb" build/
echo "deb.sh: build/$deb ($(du -h "build/$deb" | cut -f1)); depends on: $(dpkg-deb -f "build/$deb" Depends)"

# 4. lintian: no error. Its warnings and notes are shown.
lintian --display-info --pedantic "build/$deb" >"$work/lintian.log" 2>&1 || true
if grep -q '^E:' "$work/lintian.log"; then
  grep '^[EW]:' "$work/lintian.log" >&2
  echo "deb.sh: lintian reports errors on build/$deb" >&2
  exit 1
fi
n=$(grep -c '^[WIN]:' "$work/lintian.log" || true)
echo "deb.sh: lintian: no errors ($n warnings and notes, in $work/lintian.log)"
