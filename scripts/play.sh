#!/usr/bin/env bash
# Builds the game (release) and starts it; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
mkdir -p build
# The first build takes a while: show its progress on one line, keep the full log.
echo "Building the game (log: build/release.log)..."
set +e
cmake --build --preset release --target lanefire 2>&1 | tee build/release.log |
  grep --line-buffered -o '^\[[0-9]*/[0-9]*\]' |
  while read -r step; do printf '\r  compiling %s ' "$step"; done
status=${PIPESTATUS[0]}
set -e
printf '\n'
if [ "$status" -ne 0 ]; then
  tail -n 60 build/release.log
  exit 1
fi
exec build/release/lanefire "$@"
