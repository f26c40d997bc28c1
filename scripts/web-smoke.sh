#!/usr/bin/env bash
# Builds the web build and plays it briefly in headless Chromium on a phone's screen: menu,
# PLAY, level 1, a lost context, a winning swipe, a reload. Screenshots go to build/web/smoke/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure-deps.sh emscripten chromium
scripts/web.sh --build-only
cd tests/web/browser
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund
exec node smoke.mjs ../../../build/web ../../../build/web/smoke
