#!/usr/bin/env bash
# Builds everything and runs the whole test suite. PRESET picks the build (default: ci).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
preset="${PRESET:-ci}"
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
