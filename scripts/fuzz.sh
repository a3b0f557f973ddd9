#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz) with clang's libFuzzer under ASan + UBSan and runs them:
# no crash, no sanitizer report, no input slower than 1 s, inputs up to 1 MB.
#
#   scripts/fuzz.sh                  every target for 20 s, side by side (CI runs 15 s)
#   scripts/fuzz.sh 600              every target for 10 minutes
#   scripts/fuzz.sh 600 locale       one target (prefs_file, remote_config, locale, stored_records)
#   LF_FUZZ_MERGE=1 scripts/fuzz.sh 600 ...   afterwards, merges what the run found into the kept
#                                             corpus in tests/fuzz/corpus/<target>
#
# New inputs go to build/fuzz/corpus/<target>, a failing input to build/fuzz/crashes/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
missing=()
for p in clang libclang-rt-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(prefs_file remote_config locale stored_records)

cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
if ! cmake --build build/fuzz -j "${LF_JOBS:-4}" >build/fuzz/build.log 2>&1; then
  tail -n 60 build/fuzz/build.log
  exit 1
fi

# One core per target, all at once.
run() {
  local t=$1 work=build/fuzz/corpus/$1 log=build/fuzz/$1.log
  mkdir -p "$work" "build/fuzz/crashes/$t"
  if ! build/fuzz/fuzz_$t "$work" "tests/fuzz/corpus/$t" -max_total_time="$seconds" -max_len=1048576 -timeout=1 \
       -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build/fuzz/crashes/$t/" >"$log" 2>&1; then
    grep -v "^#[0-9]" "$log" | tail -n 60
    echo "fuzz_$t failed; the input is in build/fuzz/crashes/$t/"
    return 1
  fi
  local runs secs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  secs=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  echo "fuzz_$t: $runs inputs in ${seconds} s ($secs per second), corpus $(ls "$work" | wc -l) new + $(ls "tests/fuzz/corpus/$t" | wc -l) kept"
  if [ "${LF_FUZZ_MERGE:-0}" = 1 ]; then
    build/fuzz/fuzz_$t -merge=1 -max_len=1048576 -timeout=1 "tests/fuzz/corpus/$t" "$work" >"build/fuzz/$t.merge.log" 2>&1
    echo "fuzz_$t: kept corpus now $(ls "tests/fuzz/corpus/$t" | wc -l) inputs, $(du -sh "tests/fuzz/corpus/$t" | cut -f1)"
  fi
}
pids=()
for t in "${targets[@]}"; do
  run "$t" &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
