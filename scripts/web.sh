#!/usr/bin/env bash
# Builds the game for the browser and serves it on this machine's network, so a phone on the
# same network can play it. `--build-only` stops after building; PORT picks the port (8080).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure-deps.sh emscripten openjdk-17-jre-headless
command -v npm >/dev/null || scripts/ensure-deps.sh npm  # a Node of its own brings its npm
jobs=${JOBS:-$(nproc)}

# Closure, pinned by src/web/closure/package-lock.json, beside the build rather than in the tree.
tools=build/web-tools
if ! cmp -s src/web/closure/package-lock.json "$tools/package-lock.json" ||
   [ ! -f "$tools/node_modules/google-closure-compiler-java/compiler.jar" ]; then
  mkdir -p "$tools"
  cp src/web/closure/package.json src/web/closure/package-lock.json "$tools/"
  (cd "$tools" && npm ci --no-audit --no-fund --silent)
fi

# The font atlas is baked and the scenes packed by native tools: the wasm build cannot run its own.
cmake -S . -B build/web-host -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUARTERTURN_BUILD_TESTS=OFF -DQUARTERTURN_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/web-host -j "$jobs" --target qt-font-bake qt-scene-pack

cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

[ "${1:-}" = "--build-only" ] && exit 0
exec python3 scripts/serve_web.py build/web --port "${PORT:-8080}"
