#!/usr/bin/env bash
# Fuzzes the drawing reader with the sample drawings as seeds.
#   scripts/fuzz.sh [SECONDS]              builds the fuzz preset (clang) and explores (default 60 s)
#   scripts/fuzz.sh --replay [FUZZER]      builds (unless given a fuzzer) and runs every sample
#                                          drawing and every past finding once: what CI runs
#   scripts/fuzz.sh --run FUZZER SECONDS   explores with a built fuzzer
# Exploration finds new faults at random, so it is a tool, not a gate; a fault it finds is fixed
# and its minimised input goes into fuzz/regressions, which the replay then runs for good.
# The growing corpus and any findings land in fuzz-work beside the build's bin folder.
set -euo pipefail
cd "$(dirname "$0")/.."
samples="$(cd .. && pwd)/shared/samples/dxf"

build() {
  scripts/deps.sh
  cmake --preset fuzz
  cmake --build --preset fuzz
  fuzzer=build/fuzz/bin/fuzz_dxf_reader
}

mode=explore
case "${1:-}" in
  --run) fuzzer="$2"; seconds="$3" ;;
  --replay) mode=replay; if [ -n "${2:-}" ]; then fuzzer="$2"; else build; fi ;;
  *) seconds="${1:-60}"; build ;;
esac
work="$(dirname "$fuzzer")/../fuzz-work"
mkdir -p "$work/corpus" "$work/findings"

if [ "$mode" = replay ]; then
  # -runs=0 executes the given inputs once and stops; any fault fails the run.
  inputs=("$samples/small" "$samples/large")
  [ -d fuzz/regressions ] && inputs=(fuzz/regressions "${inputs[@]}")
  exec "$fuzzer" -runs=0 -timeout=60 -rss_limit_mb=4096 -max_len=3000000 \
    -artifact_prefix="$work/findings/" "${inputs[@]}"
fi

# The large samples slow each run a hundredfold: they seed only the long runs.
seeds=("$samples/small")
[ -d fuzz/regressions ] && seeds+=(fuzz/regressions)
[ "$seconds" -ge 600 ] && seeds+=("$samples/large")
exec "$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=3000000 \
  -artifact_prefix="$work/findings/" -print_final_stats=1 \
  "$work/corpus" "${seeds[@]}"
