#!/usr/bin/env bash
# Fuzzes the drawing reader with the sample drawings as seeds.
#   scripts/fuzz.sh [SECONDS]            builds the fuzz preset (clang) and runs (default 60 s)
#   scripts/fuzz.sh --run FUZZER SECONDS runs a built fuzzer (what the test suite does)
# The growing corpus and any findings land in fuzz-work beside the build's bin folder.
set -euo pipefail
cd "$(dirname "$0")/.."
samples="$(cd .. && pwd)/shared/samples/dxf"
if [ "${1:-}" = "--run" ]; then
  fuzzer="$2"
  seconds="$3"
else
  seconds="${1:-60}"
  scripts/deps.sh
  cmake --preset fuzz
  cmake --build --preset fuzz
  fuzzer=build/fuzz/bin/fuzz_dxf_reader
fi
work="$(dirname "$fuzzer")/../fuzz-work"
mkdir -p "$work/corpus" "$work/findings"
# The large samples slow each run a hundredfold: they seed only the long runs.
seeds=("$samples/small")
[ "$seconds" -ge 600 ] && seeds+=("$samples/large")
exec "$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=3000000 \
  -artifact_prefix="$work/findings/" -print_final_stats=1 \
  "$work/corpus" "${seeds[@]}"
