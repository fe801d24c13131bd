#!/usr/bin/env bash
# Regenerates the golden pictures of the tests after an intended change of what is drawn:
# runs the tests labelled pictures with GRIVET_UPDATE_GOLDENS=1, so they write instead (the demo's
# pictures among them), then refreshes the README's copies of the demo's pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${PRESET:-debug}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
GRIVET_UPDATE_GOLDENS=1 ctest --preset "$preset" -L pictures --output-on-failure
# The README's and the manual's pictures are the demo's: docs/images keeps copies of them under
# the same names (pictures of other origin there are left alone).
for picture in docs/images/*.png; do
  golden="tests/data/golden/demo/$(basename "$picture")"
  if [ -f "$golden" ]; then cp "$golden" "$picture"; fi
done
git status --short tests/data/golden docs/images
