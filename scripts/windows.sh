#!/usr/bin/env bash
# Cross-builds vshoot for 64-bit Windows into build-win/ with Debian's
# mingw-w64 (x86_64-w64-mingw32, the POSIX threads variant) and writes
# build-win/vshoot-VERSION-win64.zip: vshoot.exe (linked statically, so
# nothing but Windows' own DLLs is needed), the free data pack in data\,
# README.txt for Windows players. SDL2, libxmp, libpng and zlib are built
# for Windows from Debian's source packages (apt-get source), once: a
# second run reuses them (build-win/deps/). The generator (mkdata) stays a
# Linux program: the pack it makes is the same bytes on every system, and
# the zip carries it.
#
#   scripts/windows.sh
#
# VSHOOT_WIN_BUILD names the build folder (default build-win);
# VSHOOT_HOST_BUILD a desktop build with mkdata and psf_to_table (default
# build, made by scripts/setup.sh when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

case ${1:-} in
  "") ;;
  -h|--help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "windows.sh: unknown option $1" >&2; exit 2 ;;
esac
win=$(realpath -m "${VSHOOT_WIN_BUILD:-build-win}")
host=$(realpath -m "${VSHOOT_HOST_BUILD:-build}")
jobs=$(nproc 2>/dev/null || echo 2)
triple=x86_64-w64-mingw32

# 1. The tools: the cross compilers, CMake and make, dpkg-dev for the
#    source packages, ImageMagick for the icon, zip.
scripts/need.sh windows.sh g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
  binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev cmake make pkg-config dpkg-dev imagemagick zip

# 2. The desktop build, for mkdata and the font converter.
if [ ! -x "$host/mkdata" ] || [ ! -x "$host/psf_to_table" ]; then
  if [ "$host" = "$root/build" ]; then
    scripts/setup.sh
  else
    echo "windows.sh: $host holds no desktop build (mkdata, psf_to_table)" >&2
    exit 1
  fi
fi

# 3. The libraries, built for Windows once into $deps (static only). Each
#    is done when its stamp is there; a failed build leaves none.
deps=$win/deps
src=$win/src
mkdir -p "$deps" "$src"
toolchain=$root/cmake/mingw-w64.cmake
cross_cmake() {  # SOURCE BUILD [options...]
  local s=$1 b=$2
  shift 2
  cmake -S "$s" -B "$b" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVSHOOT_WIN_PREFIX="$deps" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" "$@" >"$b.configure.log" 2>&1 &&
    cmake --build "$b" -j"$jobs" >"$b.make.log" 2>&1 &&
    cmake --install "$b" >"$b.install.log" 2>&1
}
build_zlib() {  # the static library only (the DLL's resource needs more)
  local b=$src/zlib-build
  cmake -S "$1" -B "$b" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    >"$b.configure.log" 2>&1 &&
    cmake --build "$b" -j"$jobs" --target zlibstatic >"$b.make.log" 2>&1 &&
    mkdir -p "$deps/include" "$deps/lib" &&
    cp "$1/zlib.h" "$b/zconf.h" "$deps/include/" && cp "$b/libzlibstatic.a" "$deps/lib/libz.a"
}
build_libpng() {
  cross_cmake "$1" "$src/libpng-build" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$deps" -DZLIB_LIBRARY="$deps/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$deps/include"
}
build_libxmp() {
  (cd "$1" &&
    ./configure --host=$triple CC=$triple-gcc-posix --disable-shared --enable-static \
      --prefix="$deps" >"$src/libxmp.configure.log" 2>&1 &&
    make -j"$jobs" >"$src/libxmp.make.log" 2>&1 &&
    make install >"$src/libxmp.install.log" 2>&1)
}
build_libsdl2() {
  # Only what the game uses: video with its renderer, audio, events,
  # joysticks and game controllers, timers.
  cross_cmake "$1" "$src/sdl2-build" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF \
    -DSDL_DISKAUDIO=OFF -DSDL_OFFSCREEN=OFF
}
for lib in zlib:zlib libpng:libpng1.6 libxmp:libxmp libsdl2:libsdl2; do
  name=${lib%%:*} package=${lib#*:}
  stamp=$deps/.built-$name
  [ -f "$stamp" ] && continue
  dir=$(scripts/debsrc.sh "$package" "$src/$name")
  echo "windows.sh: building $(basename "$dir") for Windows"
  if ! "build_$name" "$dir"; then
    echo "windows.sh: building $name failed; see $src/*.log" >&2
    exit 1
  fi
  basename "$dir" >"$stamp"
done

# 4. The game.
cmake -S "$root" -B "$win" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVSHOOT_WIN_PREFIX="$deps" \
  -DCMAKE_BUILD_TYPE=Release -DVSHOOT_HOST_BUILD="$host" >/dev/null
cmake --build "$win" -j"$jobs"

# 5. The zip: the program, the pack beside it, the players' README.
version=$(sed -n 's/^project(vshoot VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=vshoot-$version-win64
stage=$win/zip/$name
rm -rf "$win/zip" "$win/$name.zip"
mkdir -p "$stage"
cp "$win/vshoot.exe" "$stage/"
"$host/mkdata" "$stage/data" >/dev/null
sed "s/@VERSION@/$version/" dist/windows/README.txt | sed 's/$/\r/' >"$stage/README.txt"
cp dist/windows/LICENSES.txt "$stage/LICENSES.txt" 2>/dev/null || true
# Fixed times and order, so that the same build makes the same zip.
find "$stage" -exec touch -d @0 {} +
(cd "$win/zip" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -D "$win/$name.zip" -@)
echo "windows.sh: $win/$name.zip ($(du -h "$win/$name.zip" | cut -f1))"
