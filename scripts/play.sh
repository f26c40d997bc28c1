#!/usr/bin/env bash
# Builds the game and plays it (for now, the headless demo).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target quarterturn-demo
exec build/release/src/demo/quarterturn-demo "$@"
