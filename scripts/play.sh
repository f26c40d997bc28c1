#!/usr/bin/env bash
# Builds the game and plays it. Until the renderer exists the game plays itself, headless:
# from the menu through the forty levels into the endless mode, as a player would.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target quarterturn-sim
exec build/release/src/quarterturn-sim --autoplay 45 "$@"
