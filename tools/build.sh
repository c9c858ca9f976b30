#!/usr/bin/env bash
# Configures and builds into build/ (or the folder in $VTR_BUILD_DIR).
#   tools/build.sh [Debug|Release] [extra CMake arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
type=${1:-Release}
dir=${VTR_BUILD_DIR:-build}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${@:2}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
