#!/usr/bin/env bash
# Remakes the README's screenshots (docs/screenshots/) with the game's own offscreen shots:
# the golden scripts' last frames at 540x960. Needs no display.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quarterturn-sim
mkdir -p docs/screenshots
for name in menu level22_clock win_panel; do
  build/release/src/quarterturn-sim --size 540x960 --shot "docs/screenshots/$name.png" \
    "tests/golden/$name.qts" >/dev/null
  echo "docs/screenshots/$name.png"
done
