#!/bin/sh
# Configures and builds the Win32 cross build and the native sanitizer build:
#
#     sh scripts/build.sh                 both builds, everything
#     sh scripts/build.sh win TARGET...   those targets of the Win32 build
#                                         (configured the first time only)
set -eu
. "$(dirname "$0")/env.sh"

configure_win() {
    cmake -S "$ROOT" -B "$BUILD_WIN" -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" >/dev/null
}

if [ "${1:-}" = win ]; then
    shift
    if [ ! -f "$BUILD_WIN/build.ninja" ]; then
        echo "configuring the Win32 build in $BUILD_WIN (first time only)"
        configure_win
    fi
    exec cmake --build "$BUILD_WIN" --target "$@"
fi
[ $# -eq 0 ] || { echo "usage: $0 [win TARGET...]" >&2; exit 2; }

configure_win
cmake --build "$BUILD_WIN"

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD_NATIVE" -G Ninja \
      -DCMAKE_BUILD_TYPE=Debug -DPLATFORM_FREE_ONLY=ON >/dev/null
cmake --build "$BUILD_NATIVE"
