#!/usr/bin/env bash
# Unpacks Debian's source package PACKAGE (with Debian's patches applied)
# into DEST, adding deb-src entries to apt's sources first when they are
# missing: the same archives as the binary ones. Prints the unpacked
# folder. Used by web.sh and windows.sh, which build libraries from them.
#
#   scripts/debsrc.sh PACKAGE DEST
set -euo pipefail
pkg=${1:?debsrc.sh: which source package?}
dest=${2:?debsrc.sh: into which folder?}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt() { DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 -o Acquire::Lock::Timeout=600 "$@"; }

"$(dirname "$0")/need.sh" debsrc.sh dpkg-dev
if ! apt-get source --print-uris -qq "$pkg" >/dev/null 2>&1; then
  echo "debsrc.sh: adding deb-src entries for apt-get source" >&2
  list=/etc/apt/sources.list.d/vshoot-deb-src
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $sudo tee "$list.sources" >/dev/null
  fi
  if [ -f /etc/apt/sources.list ]; then
    { grep '^deb .*debian' /etc/apt/sources.list || true; } | sed 's/^deb /deb-src /' |
      $sudo tee "$list.list" >/dev/null
  fi
  apt update -qq >&2
fi
rm -rf "$dest"
mkdir -p "$dest"
(cd "$dest" && apt-get source -qq "$pkg" >/dev/null 2>&1) || {
  echo "debsrc.sh: apt-get source $pkg failed" >&2; exit 1; }
dir=$(find "$dest" -mindepth 1 -maxdepth 1 -type d | head -n1)
[ -n "$dir" ] || { echo "debsrc.sh: apt-get source $pkg unpacked nothing" >&2; exit 1; }
echo "$dir"
