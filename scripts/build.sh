#!/bin/sh
# Configures and builds the Win32 cross build and the native sanitizer build.
set -eu
. "$(dirname "$0")/env.sh"

cmake -S "$ROOT" -B "$BUILD_WIN" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$BUILD_WIN"

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD_NATIVE" -G Ninja \
      -DCMAKE_BUILD_TYPE=Debug -DPLATFORM_FREE_ONLY=ON >/dev/null
cmake --build "$BUILD_NATIVE"
