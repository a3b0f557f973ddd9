#!/bin/sh
# Records what the player would hear: the game plays itself in an X11 window (Xvfb) while SDL's
# disk audio driver writes the final mix to a file; then prints its peak level, the samples that
# reach full scale (a real device clips them) and how far left and right differ.
# Usage: bench/mix_capture.sh [path/to/lanefire] [seconds] [out.raw]
#   (default build/release/lanefire, 35 s, a temporary file). Needs xvfb-run and python3.
#   The seconds printed assume the device's 48 kHz.
set -eu
bin=${1:-build/release/lanefire}
seconds=${2:-35}
raw=${3:-}
if [ -z "${LF_CAPTURE_INNER:-}" ]; then
  LF_CAPTURE_INNER=1 exec xvfb-run -a "$0" "$bin" "$seconds" "$raw"
fi
keep=1
if [ -z "$raw" ]; then
  raw=$(mktemp --suffix=.raw)
  keep=0
fi
data=$(mktemp -d)
# The disk driver writes 32-bit float frames at the rate and channel count the game opened with.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" timeout --signal=INT "$seconds" \
  "$bin" --autoplay --levels 20 --seed 1 --data-dir "$data" >/dev/null 2>&1 || true
rm -rf "$data"
python3 - "$raw" <<'PY'
import array, math, sys
samples = array.array('f')
with open(sys.argv[1], 'rb') as f:
    samples.frombytes(f.read())
if len(samples) % 2:
    samples = samples[:-1]
left, right = samples[0::2], samples[1::2]
rate = 48000
peak = max((abs(x) for x in samples), default=0.0)
clipped = sum(1 for x in samples if abs(x) >= 1.0)
diff = [a - b for a, b in zip(left, right)]
differing = sum(1 for d in diff if d != 0.0)
def rms(v):
    return math.sqrt(sum(x * x for x in v) / len(v)) if v else 0.0
mid = rms([(a + b) * 0.5 for a, b in zip(left, right)])
side = rms([d * 0.5 for d in diff])
db = lambda x: 20 * math.log10(x) if x > 0 else float('-inf')
print(f"seconds: {len(left) / rate:.1f}")
print(f"peak: {peak:.4f} ({db(peak):.2f} dBFS)")
print(f"level (RMS of both channels): {db(rms(samples)):.1f} dBFS")
print(f"samples at or above full scale: {clipped}")
print(f"frames where left and right differ: {differing} of {len(left)}")
print(f"side/mid level: {db(side / mid) if mid > 0 else float('-inf'):.1f} dB")
PY
[ "$keep" -eq 1 ] || rm -f "$raw"
