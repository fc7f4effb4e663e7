#!/usr/bin/env bash
# Builds vshoot for web browsers into build-web/site/ (index.html, the page's
# style and scripts, vshoot.js, vshoot.wasm, the free data pack in data/ and
# its English edition in data-en/, icons, a web app manifest and a service
# worker for offline play, and .gz and .br copies of every file), a static
# folder that any web server can serve, then serves it on 127.0.0.1 for a
# local browser. Installs what it needs (Debian's emscripten), fetches
# Debian's source of libxmp with apt-get source and builds it with emcc.
#
#   scripts/web.sh [--no-serve] [--port N]
#
# VSHOOT_WEB_BUILD names the build folder (default build-web);
# VSHOOT_HOST_BUILD a desktop build with mkdata and psf_to_table (default
# build, made by scripts/setup.sh when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

serve=1 port=8080
while [ $# -gt 0 ]; do
  case $1 in
    --no-serve) serve=0 ;;
    --port) port=${2:?--port needs a number}; shift ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
web=$(realpath -m "${VSHOOT_WEB_BUILD:-build-web}")
host=$(realpath -m "${VSHOOT_HOST_BUILD:-build}")
jobs=$(nproc 2>/dev/null || echo 2)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt() { DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 -o Acquire::Lock::Timeout=600 "$@"; }

# 1. The tools: emscripten (with clang, lld, binaryen and node's acorn),
#    dpkg-dev for unpacking source packages, brotli for the compressed
#    copies, python3 for serving.
missing=()
for p in emscripten dpkg-dev brotli python3; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web.sh: installing ${missing[*]}"
  apt update -qq
  apt install -y -qq --no-install-recommends "${missing[@]}"
fi
# Emscripten runs its JavaScript tools with the machine's node; a node that
# is not Debian's finds their modules (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Debian's emscripten comes with its libraries built, in a frozen cache in
# the package's folder: every user reads it as it is (an empty cache of
# one's own is refused, since a frozen cache never builds).

# 2. The desktop build, for mkdata and the font converter.
if [ ! -x "$host/mkdata" ] || [ ! -x "$host/psf_to_table" ]; then
  if [ "$host" = "$root/build" ]; then
    scripts/setup.sh
  else
    echo "web.sh: $host holds no desktop build (mkdata, psf_to_table)" >&2
    exit 1
  fi
fi

# 3. libxmp from Debian's source package, built with emcc once.
xmp=$web/libxmp
if [ ! -f "$xmp/lib/libxmp.a" ]; then
  src=$web/libxmp-src
  rm -rf "$xmp"
  dir=$(scripts/debsrc.sh libxmp "$src")
  echo "web.sh: building $(basename "$dir") with emcc"
  (cd "$dir" &&
    emconfigure ./configure --host=wasm32-unknown-emscripten --disable-shared --enable-static \
      --prefix="$xmp" >"$src/configure.log" 2>&1 &&
    emmake make -j"$jobs" >"$src/make.log" 2>&1 &&
    make install >"$src/install.log" 2>&1) || {
    echo "web.sh: building libxmp failed; see $src/*.log" >&2; exit 1; }
fi

# 4. The game for the browser, and the free data pack beside it.
emcmake cmake -S "$root" -B "$web" -DCMAKE_BUILD_TYPE=Release \
  -DVSHOOT_XMP_PREFIX="$xmp" -DVSHOOT_HOST_BUILD="$host" >/dev/null
cmake --build "$web" -j"$jobs"
site=$web/site
rm -rf "$site/data" "$site/data-en" "$site/icons"
find "$site" \( -name '*.gz' -o -name '*.br' \) -delete
"$host/mkdata" "$site/data" >/dev/null
"$host/mkdata" --lang en "$site/data-en" >/dev/null  # for ?lang=en
mkdir -p "$site/icons"
for n in 32 192 512; do "$host/mkdata" --icon $n "$site/icons/$n.png"; done

# 5. The service worker: this build's version (from every file it keeps) and
#    its file list written into the page's sw.js. It keeps the site and the
#    free pack; the English pack and anything else is kept once used.
files=$(cd "$site" && find . -type f ! -name sw.js ! -path './data-en/*' | sed 's#^\./##' | LC_ALL=C sort)
version=$(cd "$site" && printf '%s\n' "$files" | xargs sha256sum | sha256sum | cut -c1-16)
list=$(printf '%s\n' "$files" | sed "s/.*/'&'/" | paste -sd, | sed "s/^'//; s/'\$//")
sed -e "s/@VERSION@/$version/" -e "s#@FILES@#$list#" "$root/platform/web/sw.js" >"$site/sw.js"

# 6. Compressed copies beside every file that shrinks, for servers that send
#    them as they are (the README's "Serving the browser build").
find "$site" -type f ! -name '*.png' ! -name '*.gz' ! -name '*.br' -print0 |
  while IFS= read -r -d '' f; do
    gzip -9 -n -k -f "$f"
    brotli -q 11 -k -f "$f"
  done
echo "web.sh: the site is in $site ($(du -sh --exclude='*.gz' --exclude='*.br' "$site" | cut -f1), version $version)"

# 7. Serve it to this machine only.
if [ $serve -eq 1 ]; then
  echo "web.sh: open http://127.0.0.1:$port/ in a browser (Ctrl+C stops the server)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$web/site" "$port"
fi
