#!/usr/bin/env bash
# Builds grivet-host with the plug-in and opens the example drawing in a desktop window, to try
# Grivet by hand. Arguments go to grivet-host (e.g. --screen 1280x900).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target grivet-host Grivet
exec build/release/bin/grivet-host --display "$@" examples/parts-table.dxf
