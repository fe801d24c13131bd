#!/usr/bin/env bash
# Builds grivet-host with the plug-in and runs the demo (scripts/run-demo.sh) in build/demo:
# a parts table formatted through the toolbar, its palettes and dialogs, then the other
# example scripts. It ends saying where the drawing, the template database and the pictures are.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target grivet-host Grivet
scripts/run-demo.sh build/release/bin build/demo
