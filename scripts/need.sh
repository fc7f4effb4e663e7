#!/usr/bin/env bash
# Installs those of the named Debian packages that are missing, through
# sudo when not root, waiting for apt's lock while another install holds it
# (developers share one machine's dpkg). Used by the build scripts.
#
#   scripts/need.sh WHO PACKAGE...    (WHO names the caller in its line)
set -euo pipefail
who=${1:?need.sh: who asks?}
shift
missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0
echo "$who: installing ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt() { DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 -o Acquire::Lock::Timeout=600 "$@"; }
apt update -qq >&2
apt install -y -qq --no-install-recommends "${missing[@]}" >&2
