#!/usr/bin/env bash
# Builds the game and plays it in a window, from the menu. Where there is no display the game
# plays itself headless instead: from the menu through the forty levels into the endless mode.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target quarterturn quarterturn-sim

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # Exit code 3 is the window's "no display after all"; it has said so itself.
  status=0
  build/release/src/desktop/quarterturn "$@" || status=$?
  [ "$status" -eq 3 ] || exit "$status"
else
  echo "No display here: the game plays itself, headless." >&2
fi
exec build/release/src/quarterturn-sim --autoplay 45 "$@"
