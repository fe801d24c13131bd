#!/usr/bin/env bash
# Regenerates the golden pictures of the tests after an intended change of what is drawn:
# runs the tests that compare pictures with GRIVET_UPDATE_GOLDENS=1, so they write instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${PRESET:-debug}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
GRIVET_UPDATE_GOLDENS=1 ctest --preset "$preset" -R 'Golden|golden' --output-on-failure
git status --short tests/data/golden
