#!/usr/bin/env bash
# The web page's first drawn frame against a minimal WebGL2 page built by the same Emscripten,
# measured in one run in headless Chromium on a phone's screen, cold and warm, with the ratio
# printed (tests/web/browser/first-frame.mjs). A benchmark, not a test: the machine is shared,
# so read the medians, and compare runs made side by side.
#
#   [ROUNDS=7] scripts/first-frame.sh [--also NAME=DIR]...
# times the page in build/web (scripts/web.sh --build-only makes it); --also NAME=DIR times
# another copy of a page in the same rounds, as a before and after.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${ROUNDS:-7}
game=${GAME_BUILD:-build/web}
[ -f "$game/quarterturn-web.wasm" ] || { echo "no page in $game: run scripts/web.sh --build-only" >&2; exit 2; }
scripts/ensure-deps.sh emscripten chromium
(cd tests/web/browser && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund; })

# The minimal page, with the page's own link options that bear on a first frame.
minimal=build/first-frame
mkdir -p "$minimal"
NODE_PATH=/usr/share/nodejs em++ -std=c++20 -Oz -fwasm-exceptions tests/web/first-frame/minimal.cpp -o "$minimal/quarterturn-web.js" \
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web -sMALLOC=emmalloc -sFILESYSTEM=0 \
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
cp tests/web/first-frame/index.html "$minimal/"
# The harness serves a page's files by the game's names; the minimal page has no others.
for name in manifest.webmanifest icon-192.png icon-512.webp sw.js; do : >"$minimal/$name"; done

node tests/web/browser/first-frame.mjs "$@" "$game" "$minimal" "$rounds"
