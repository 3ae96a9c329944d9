#!/usr/bin/env bash
# Sets up what is missing, builds everything (the program, the tests and the benchmarks) with the
# sanitizers and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh build-test Debug -DVELMAR_SANITIZE=ON
cd build-test
ctest --output-on-failure -j "$(nproc)" --timeout 300
