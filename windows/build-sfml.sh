#!/bin/sh
# Builds SFML 3 for Windows, static, into PREFIX: its own dependencies (FreeType, Ogg, Vorbis, FLAC)
# from Debian's source packages in DEPS (their upstream tarballs, fetched by `apt-get source`),
# patched by SFML's own scripts as its download step would, and nothing fetched while building.
# Usage: build-sfml.sh TARBALL DEPS WORK PREFIX JOBS
set -e
tarball=$1 deps=$2 work=$3 prefix=$4 jobs=$5
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work" "$prefix"
mkdir -p "$work/source" "$work/deps"
tar xzf "$tarball" -C "$work/source" --strip-components=1
unpack() { # NAME ARCHIVE-GLOB
    archive=$(ls "$deps"/$2 | head -n 1)
    [ -n "$archive" ] || { echo "No $2 in $deps (apt-get source $1)"; exit 1; }
    mkdir -p "$work/deps/$1"
    tar xf "$archive" -C "$work/deps/$1" --strip-components=1
}
unpack freetype 'freetype_*.orig.tar.*'
unpack ogg 'libogg_*.orig.tar.*'
unpack vorbis 'libvorbis_*.orig.tar.*'
unpack flac 'flac_*.orig.tar.*'
tools=$work/source/tools
cmake -DFREETYPE_DIR="$work/deps/freetype" -P "$tools/freetype/PatchFreetype.cmake"
cmake -DOGG_DIR="$work/deps/ogg" -P "$tools/ogg/PatchOgg.cmake"
cmake -DVORBIS_DIR="$work/deps/vorbis" -P "$tools/vorbis/PatchVorbis.cmake"
cmake -DFLAC_DIR="$work/deps/flac" -P "$tools/flac/PatchFLAC.cmake"

cmake -S "$work/source" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$here/MinGW.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DSFML_USE_STATIC_STD_LIBS=ON -DSFML_BUILD_NETWORK=OFF -DSFML_USE_SYSTEM_DEPS=OFF \
    -DFETCHCONTENT_FULLY_DISCONNECTED=ON \
    -DFETCHCONTENT_SOURCE_DIR_FREETYPE="$work/deps/freetype" \
    -DFETCHCONTENT_SOURCE_DIR_OGG="$work/deps/ogg" \
    -DFETCHCONTENT_SOURCE_DIR_VORBIS="$work/deps/vorbis" \
    -DFETCHCONTENT_SOURCE_DIR_FLAC="$work/deps/flac" \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DWITH_OGG=ON -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
    -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF >"$work/configure.log" 2>&1 ||
    { tail -n 30 "$work/configure.log"; exit 1; }
# The dependencies' own warnings say nothing about this project: they stay in the log.
cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 || { tail -n 30 "$work/build.log"; exit 1; }
cmake --install "$work/build" >/dev/null
