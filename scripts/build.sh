#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh <dir> <build type> [cmake options...]
set -euo pipefail
dir=$1; type=$2; shift 2
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
