#!/bin/sh
# Times a whole headless autoplay run: ten levels from a fresh data folder, as one process.
# Usage: bench/autoplay_timing.sh [path/to/lanefire]   (default build/rel/lanefire)
set -eu
bin=${1:-build/rel/lanefire}
data=$(mktemp -d)
report="$data/report.json"
start=$(date +%s.%N)
SDL_AUDIODRIVER=dummy "$bin" --headless --autoplay --levels 10 --seed 1 --report "$report" --data-dir "$data" >/dev/null 2>&1
end=$(date +%s.%N)
frames=$(sed -n 's/.*"frames": \([0-9]*\),\{0,1\}$/\1/p' "$report" | tail -1)
echo "wall seconds: $(echo "$end - $start" | bc)"
echo "simulated frames: $frames"
echo "simulated frames per wall second: $(echo "$frames / ($end - $start)" | bc)"
rm -rf "$data"
