#!/usr/bin/env bash
# Proves one way of using the engine from outside its tree:
#   check-consumer.sh install      BUILD_DIR PREFIX            installs the build into PREFIX, checks the layout
#   check-consumer.sh package      WORK_DIR PREFIX VERSION     find_package(Morvane) from PREFIX
#   check-consumer.sh pkg-config   WORK_DIR PREFIX VERSION     pkg-config --cflags --libs morvane from PREFIX
#   check-consumer.sh subdirectory WORK_DIR REPOSITORY VERSION add_subdirectory(REPOSITORY <binary dir>)
# The consumer programs run headless and must print the version they were built with.
# CXX names the compiler, LIBDIR the library folder under the prefix (default lib),
# SFML_PKG_CONFIG_PATH where SFML's pkg-config files are when pkg-config does not look there itself.
set -euo pipefail

way=$1
work=$2
where=$3
version=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
jobs=${JOBS:-2}
cxx=${CXX:-c++}
libdir=${LIBDIR:-lib}

run_consumer() {
    local output
    output=$(cd "$(dirname "$1")" && env -u DISPLAY "$1")
    echo "$output"
    if ! grep -qx "Morvane $version" <<<"$output"; then
        echo "expected the line 'Morvane $version'" >&2
        exit 1
    fi
}

case $way in
install)
    rm -rf "$where"
    cmake --install "$work" --prefix "$where"
    missing=0
    for file in "$libdir/libmorvane.a" include/morvane/Morvane.h include/morvane/Version.h \
        include/morvane/app/GameManager.h include/morvane/world/Object.h include/morvane/display/DisplayManager.h \
        include/morvane/resources/ResourceManager.h include/morvane/audio/Sound.h include/morvane/input/InputManager.h \
        include/morvane/testing/HeadlessGame.h "$libdir/libmorvane_testing.a" "$libdir/pkgconfig/morvane-testing.pc" \
        "$libdir/cmake/Morvane/MorvaneConfig.cmake" "$libdir/cmake/Morvane/MorvaneConfigVersion.cmake" \
        "$libdir/cmake/Morvane/MorvaneTargets.cmake" "$libdir/pkgconfig/morvane.pc" \
        share/morvane/LICENSE share/morvane/mv-font.ttf share/morvane/mv-font-LICENSE.txt; do
        [ -f "$where/$file" ] || { echo "not installed: $file" >&2; missing=1; }
    done
    # Only headers go under include/: no sources, no notes, no bare names at its top.
    stray=$(find "$where/include" -type f ! -name '*.h'; find "$where/include" -maxdepth 1 -type f)
    [ -z "$stray" ] || { echo "stray files installed:" $stray >&2; missing=1; }
    # The public API is what games use: the headers of engine/morvane (and the generated version),
    # none of the private sources' headers, and none that needs anything of the platform.
    public=$(cd "$here/../../engine/morvane" && pwd)
    headers=0
    while IFS= read -r header; do
        headers=$((headers + 1))
        relative=${header#"$where/include/morvane/"}
        [ "$relative" = Version.h ] || [ -f "$public/$relative" ] || {
            echo "installed header that is not public: $relative" >&2; missing=1; }
    done < <(find "$where/include/morvane" -name '*.h')
    platform=$(grep -rlE '#include <(SFML|X11|AL|GL|curses|ncurses|emscripten)[/.]' "$where/include" || true)
    [ -z "$platform" ] || { echo "installed headers include platform headers:" $platform >&2; missing=1; }
    # What a game pays to include the engine, beyond the standard headers the engine's own take.
    lines=$(echo '#include <morvane/Morvane.h>' | "$cxx" -std=c++17 -E -x c++ - -I"$where/include" | wc -l)
    standard=$(grep -rhoE '^#include <[a-z_]+>' "$where/include/morvane" | sort -u)
    standard_lines=$(echo "$standard" | "$cxx" -std=c++17 -E -x c++ - | wc -l)
    both_lines=$(printf '%s\n#include <morvane/Morvane.h>\n' "$standard" | "$cxx" -std=c++17 -E -x c++ - -I"$where/include" | wc -l)
    own=$((both_lines - standard_lines))
    [ "$own" -le 15000 ] || { echo "<morvane/Morvane.h> costs $own lines beyond the standard headers, more than 15000" >&2; missing=1; }
    echo "$headers headers installed; <morvane/Morvane.h> preprocesses to $lines lines, $own of them beyond" \
        "the standard headers" $(echo "$standard" | sed 's/#include //')
    exit $missing
    ;;
package)
    rm -rf "$work/package"
    cmake -S "$here" -B "$work/package" -DCMAKE_PREFIX_PATH="$where" -DCMAKE_CXX_COMPILER="$cxx"
    cmake --build "$work/package" -j "$jobs"
    run_consumer "$work/package/morvane_consumer"
    run_consumer "$work/package/morvane_consumer_test"
    ;;
pkg-config)
    rm -rf "$work/pkg-config"
    mkdir -p "$work/pkg-config"
    export PKG_CONFIG_PATH="$where/$libdir/pkgconfig${SFML_PKG_CONFIG_PATH:+:$SFML_PKG_CONFIG_PATH}"
    [ "$(pkg-config --modversion morvane)" = "$version" ] || { echo "morvane.pc has the wrong version" >&2; exit 1; }
    [ -f "$(pkg-config --variable=fontfile morvane)" ] || { echo "morvane.pc's fontfile names no file" >&2; exit 1; }
    # The program finds at run time the libraries it was linked against, wherever they live.
    runpath=$(pkg-config --libs-only-L morvane | sed 's/-L/-Wl,-rpath,/g')
    # shellcheck disable=SC2046,SC2086 # the flags are meant to split into words
    "$cxx" -std=c++17 -Wall -Wextra -Wpedantic -Werror -o "$work/pkg-config/morvane_consumer" "$here/main.cpp" \
        $(pkg-config --cflags --libs morvane) $runpath
    run_consumer "$work/pkg-config/morvane_consumer"
    # shellcheck disable=SC2046,SC2086
    "$cxx" -std=c++17 -Wall -Wextra -Wpedantic -Werror -o "$work/pkg-config/morvane_consumer_test" "$here/test.cpp" \
        $(pkg-config --cflags --libs morvane-testing) $runpath
    run_consumer "$work/pkg-config/morvane_consumer_test"
    ;;
subdirectory)
    rm -rf "$work/subdirectory"
    cmake -S "$here" -B "$work/subdirectory" -DMORVANE_REPOSITORY="$where" -DCMAKE_CXX_COMPILER="$cxx"
    cmake --build "$work/subdirectory" -j "$jobs" --target morvane_consumer morvane_consumer_test
    run_consumer "$work/subdirectory/morvane_consumer"
    run_consumer "$work/subdirectory/morvane_consumer_test"
    ;;
*)
    echo "unknown way: $way" >&2
    exit 2
    ;;
esac
