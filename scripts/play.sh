#!/usr/bin/env bash
# Builds the game (release) and starts it; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
mkdir -p build
if ! cmake --build --preset release --target lanefire >build/release.log 2>&1; then
  tail -n 60 build/release.log
  exit 1
fi
exec build/release/lanefire "$@"
