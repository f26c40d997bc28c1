#!/usr/bin/env bash
# Builds the game for the browser and serves it on this machine's network, so a phone on the
# same network can play it. `--build-only` stops after building; PORT picks the port (8080).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure-deps.sh emscripten
jobs=$(nproc)

# The font atlas is baked by a native tool: the wasm build cannot run its own.
cmake -S . -B build/web-host -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/web-host -j "$jobs" --target qt-font-bake

cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

[ "${1:-}" = "--build-only" ] && exit 0
exec python3 scripts/serve_web.py build/web --port "${PORT:-8080}"
