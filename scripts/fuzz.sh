#!/usr/bin/env bash
# Fuzzes every reader of files a user hands us: the targets fuzz/CMakeLists.txt lists, such as
# the drawing reader (fuzz_dxf_reader) and the settings file reader (fuzz_registry_file).
#   scripts/fuzz.sh [SECONDS]              builds the fuzz preset (clang) and explores every
#                                          target in turn, SECONDS in all (default 60)
#   scripts/fuzz.sh --replay [FUZZER...]   builds (unless given fuzzers) and runs every kept
#                                          finding and seed of each target once, and for the
#                                          drawing reader the sample drawings too: what CI runs
#   scripts/fuzz.sh --run FUZZER SECONDS   explores with one built fuzzer
# A target NAME starts from fuzz/seeds/NAME (small files the project made) and its kept
# findings fuzz/regressions/NAME, with the words of fuzz/NAME.dict; runs of the drawing reader
# of an hour and more add the large sample drawings. One fuzzing process runs at a
# time. Exploration finds new faults at random, so it is a tool, not a gate; a fault it finds
# is fixed and its minimised input goes into fuzz/regressions/NAME, which the replay then runs
# for good. The growing corpus and any findings land in fuzz-work/NAME beside the build's bin
# folder.
set -euo pipefail
cd "$(dirname "$0")/.."
# The optional corpus: $GRIVET_SAMPLES, else ../shared beside the repository.
samples="${GRIVET_SAMPLES:-$(cd .. && pwd)/shared}/samples/dxf"

build() {
  scripts/deps.sh
  cmake --preset fuzz
  cmake --build --preset fuzz
  fuzzers=()
  while read -r name; do fuzzers+=("build/fuzz/bin/fuzz_$name"); done < build/fuzz/fuzz/targets
}

# The target a fuzzer program serves: fuzz_NAME.
nameOf() { basename "$1" | sed 's/^fuzz_//'; }

replay() {
  local fuzzer="$1" name inputs=()
  name="$(nameOf "$fuzzer")"
  for kept in "fuzz/regressions/$name" "fuzz/seeds/$name"; do
    [ -d "$kept" ] && inputs+=("$kept")
  done
  if [ "$name" = dxf_reader ]; then
    for kind in small large; do
      if [ -d "$samples/$kind" ]; then inputs+=("$samples/$kind"); else echo "no $kind sample drawings ($samples/$kind): replaying without them"; fi
    done
  fi
  [ ${#inputs[@]} -gt 0 ] || { echo "fuzz_$name: nothing to replay"; return 0; }
  local work
  work="$(dirname "$fuzzer")/../fuzz-work/$name"
  mkdir -p "$work/findings"
  # -runs=0 executes the given inputs once and stops; any fault fails the run.
  "$fuzzer" -runs=0 -timeout=60 -rss_limit_mb=4096 -max_len=3000000 \
    -artifact_prefix="$work/findings/" "${inputs[@]}"
}

explore() {
  local fuzzer="$1" seconds="$2" name work seeds=() maxLen=65536
  name="$(nameOf "$fuzzer")"
  work="$(dirname "$fuzzer")/../fuzz-work/$name"
  mkdir -p "$work/corpus" "$work/findings"
  [ -d "fuzz/seeds/$name" ] && seeds+=("fuzz/seeds/$name")
  [ -d "fuzz/regressions/$name" ] && seeds+=("fuzz/regressions/$name")
  # The large drawings slow each run a hundredfold: they seed only the long runs.
  if [ "$name" = dxf_reader ] && [ "$seconds" -ge 3600 ] && [ -d "$samples/large" ]; then
    seeds+=("$samples/large")
    maxLen=3000000
  fi
  local dict=()
  [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  echo "fuzz_$name: exploring for $seconds s"
  "$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len="$maxLen" \
    -artifact_prefix="$work/findings/" -print_final_stats=1 "${dict[@]}" \
    "$work/corpus" "${seeds[@]}"
}

# A target that fails does not keep the others from their turn; the run fails at the end.
status=0
case "${1:-}" in
  --run)
    explore "$2" "$3" || status=1
    ;;
  --replay)
    shift
    if [ $# -gt 0 ]; then fuzzers=("$@"); else build; fi
    for fuzzer in "${fuzzers[@]}"; do replay "$fuzzer" || status=1; done
    ;;
  *)
    seconds="${1:-60}"
    build
    share=$((seconds / ${#fuzzers[@]}))
    [ "$share" -ge 1 ] || share=1
    for fuzzer in "${fuzzers[@]}"; do explore "$fuzzer" "$share" || status=1; done
    ;;
esac
exit "$status"
