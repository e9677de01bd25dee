#!/bin/sh
# Configures and builds a project from scratch against an installed prefix
# with the given toolchain file, as a user of the package does.
#   build_consumer.sh SOURCE BUILD PREFIX TOOLCHAIN GENERATOR
set -eu
rm -rf "$2"
cmake -S "$1" -B "$2" -G "$5" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$4" -DCMAKE_PREFIX_PATH="$3"
cmake --build "$2"
