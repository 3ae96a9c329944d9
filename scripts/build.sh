#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh <dir> <build type> [cmake options...]
# [--target <targets...>]; without targets, everything.
set -euo pipefail
dir=$1; type=$2; shift 2
options=(); targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--target" ]; then shift; targets=("$@"); break; fi
  options+=("$1"); shift
done
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${options[@]}" >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}"
else
  cmake --build "$dir" -j "$(nproc)"
fi
