#!/bin/sh
# Times start-up to the first drawn menu frame in a real X11 window (Xvfb), several runs from a
# fresh data folder each, and prints every run's figure and their median.
# Usage: bench/startup_timing.sh [path/to/lanefire] [runs]   (default build/release/lanefire, 7)
# Needs xvfb-run (Debian: xvfb xauth).
set -eu
bin=${1:-build/release/lanefire}
runs=${2:-7}
if [ -z "${LF_STARTUP_INNER:-}" ]; then
  LF_STARTUP_INNER=1 exec xvfb-run -a "$0" "$bin" "$runs"
fi
out=$(mktemp)
i=0
while [ "$i" -lt "$runs" ]; do
  data=$(mktemp -d)
  SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$bin" --quit-after-first-menu-frame --data-dir "$data" 2>/dev/null |
    sed -n 's/^start-up: first menu frame drawn after \([0-9]*\) ms$/\1/p' >>"$out"
  rm -rf "$data"
  i=$((i + 1))
done
echo "first menu frame, ms: $(tr '\n' ' ' <"$out")"
echo "median ms: $(sort -n "$out" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}')"
rm -f "$out"
