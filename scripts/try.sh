#!/usr/bin/env bash
# Builds grivet-host with the plug-in and opens the example drawing in a desktop window, to try
# Grivet by hand. Arguments go to grivet-host (e.g. --screen 1280x900).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target grivet-host Grivet
# A copy of the example, so that saving by hand never changes the repository's drawing.
mkdir -p build/try
[ -f build/try/parts-table.dxf ] || cp examples/parts-table.dxf build/try/
exec build/release/bin/grivet-host --display "$@" build/try/parts-table.dxf
