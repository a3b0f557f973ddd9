#!/usr/bin/env bash
# Builds everything (release, warnings as errors) and runs the whole test suite;
# extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
preset=${LF_TEST_PRESET:-ci}
cmake --preset "$preset" >/dev/null
mkdir -p build
if ! cmake --build --preset "$preset" >build/$preset.log 2>&1; then
  tail -n 60 build/$preset.log
  exit 1
fi
ctest --preset "$preset" "$@"
