#!/usr/bin/env bash
# Builds the libraries the browser version links (SDL2, SDL2_mixer with WAV only, Box2D, SQLite,
# pugixml, libpng, zlib) with emscripten from Debian's own sources, once: the result is kept in a
# cache outside the checkout, in a folder named after the source versions, the emscripten version
# and this recipe, so a later build reuses it and a new Debian upload or a changed recipe builds
# afresh beside it.
#   web/build_dependencies.sh CACHE_FOLDER     prints the folder the libraries are installed in
# Needs the source entries (scripts/debian-sources), emscripten, dpkg-dev and tcl.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=$1
mkdir -p "$cache"

# Debian source package, for each library.
sources=(libsdl2 libsdl2-mixer box2d sqlite3 pugixml libpng1.6 zlib)
jobs=${ZD_WEB_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}

# The .dsc apt would fetch for a source package: its name carries the version.
dsc_of() {
  apt-get source --print-uris -qq "$1" | awk '{ gsub(/\047/, "", $2) } $2 ~ /\.dsc$/ { print $2; exit }'
}

declare -A dsc
for s in "${sources[@]}"; do
  dsc[$s]=$(dsc_of "$s")
  if [ -z "${dsc[$s]}" ]; then
    echo "web dependencies: apt knows no source package $s (run scripts/debian-sources)" >&2
    exit 1
  fi
done
key=$( { for s in "${sources[@]}"; do echo "${dsc[$s]}"; done; emcc --version | head -n 1; cat "$0"; } |
  sha256sum | cut -c1-16)
prefix="$cache/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# Everything below goes to standard error; standard output gets the prefix alone.
exec 3>&1 1>&2
downloads="$cache/downloads"
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$downloads" "$work" "$prefix"
# As root, apt would fall back from its own sandbox user with a warning for every file.
apt_options=()
if [ "$(id -u)" -eq 0 ]; then apt_options=(-o APT::Sandbox::User=root); fi
for s in "${sources[@]}"; do
  if [ ! -f "$downloads/${dsc[$s]}" ]; then
    (cd "$downloads" && apt-get source "${apt_options[@]}" --download-only -qq "$s")
  fi
  dpkg-source --no-check -x "$downloads/${dsc[$s]}" "$work/$s" >/dev/null
done

cmake_build() {  # SOURCE_FOLDER [CMAKE OPTIONS...]
  local from=$1
  shift
  emcmake cmake -S "$from" -B "$from/_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -Wno-dev "$@" >/dev/null
  cmake --build "$from/_build" -j "$jobs" >/dev/null
  cmake --install "$from/_build" >/dev/null
}

echo "web dependencies: building into $prefix"
# zlib: its CMake project always adds a shared library, which emscripten cannot make; its own
# configure makes the static one alone.
(
  cd "$work/zlib"
  CFLAGS=-O2 emconfigure ./configure --static --prefix="$prefix" >/dev/null
  emmake make -j "$jobs" libz.a >/dev/null
  emmake make install >/dev/null
)
cmake_build "$work/libpng1.6" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix" -DSKIP_INSTALL_PROGRAMS=ON
cmake_build "$work/pugixml" -DPUGIXML_BUILD_TESTS=OFF
cmake_build "$work/box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
# SQLite: its one-file source is written by its own build (tclsh), then compiled alone. One thread,
# no extensions to load: the page has neither.
(
  cd "$work/sqlite3"
  ./configure --disable-tcl --disable-readline >/dev/null
  make -j "$jobs" sqlite3.c >/dev/null
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o
  emar rcs libsqlite3.a sqlite3.o
  cp sqlite3.h sqlite3ext.h "$prefix/include/"
  cp libsqlite3.a "$prefix/lib/"
)
cmake_build "$work/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
# Every sound of the game is a WAV file: the mixer's other formats stay out.
cmake_build "$work/libsdl2-mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"

for s in "${sources[@]}"; do echo "${dsc[$s]%.dsc}"; done > "$prefix/versions.txt"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix" >&3
