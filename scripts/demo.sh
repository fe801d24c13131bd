#!/usr/bin/env bash
# Builds grivet-host with the plug-in and runs the example scripts, showing what the plug-in does.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release
cmake --build --preset release --target grivet-host Grivet
out=build/demo
mkdir -p "$out"
for script in examples/*.scr; do
  echo "=== $script"
  (cd "$out" && ../release/bin/grivet-host --registry registry.reg --script "../../$script")
done
