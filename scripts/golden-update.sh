#!/usr/bin/env bash
# Renders every screen of the golden-image test again and makes the renders the new references
# in tests/golden/images. Run it when a screen changed on purpose, look at the changed images
# (git diff --stat tests/golden/images; open them), and commit them with the change.
# Extra arguments go to the test program (e.g. --gtest_filter).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${LF_TEST_PRESET:-ci}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${LF_JOBS:-4}" --target lanefire test_golden >/dev/null
LF_GOLDEN_UPDATE=1 build/"$preset"/tests/test_golden --gtest_filter='Golden.*' "$@"
