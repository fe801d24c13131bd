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
  host=(../release/bin/grivet-host --registry registry.reg --script "../../$script")
  # The version check asks a server of the demo's own on the loopback address, never the network.
  if [[ "$script" == *version-check* ]]; then
    host=(../../scripts/update-server.py ../../examples/07-update-list.txt -- "${host[@]}")
  fi
  (cd "$out" && "${host[@]}")
done
