#!/usr/bin/env bash
# Sets up what is missing, builds the program and starts it in this terminal.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh build Release
exec build/velmar "$@"
