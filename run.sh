#!/usr/bin/env bash
# Builds the program and the files that ship beside it, and starts it in this terminal. A tree that is
# built already is only brought up to date; the packages and the configuration are set up when the
# tree is new, or when bringing it up to date fails.
set -euo pipefail
cd "$(dirname "$0")"
program_targets=(velmar velmar_resources velmar_help)
update() {
  [ -f build/build.ninja ] && cmake --build build -j "$(nproc)" --target "${program_targets[@]}" >/dev/null 2>&1
}
if ! update; then
  scripts/deps.sh
  scripts/build.sh build Release --target "${program_targets[@]}"
fi
exec build/velmar "$@"
