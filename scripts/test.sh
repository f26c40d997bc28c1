#!/usr/bin/env bash
# Runs every test: the debug build, then the AddressSanitizer + UBSan build; builds the
# release preset the play command uses, since optimised builds warn about other things; and
# builds the web page, holds the runner built for Node to the native one's output and plays
# the page by touch in headless Chromium (QT_TEST_WEB=0 skips that).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure-deps.sh
jobs=$(nproc)

for preset in debug asan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

echo "== release (build only) =="
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"

if [ "${QT_TEST_WEB:-1}" != 0 ]; then
  echo "== web (the page's size, the runner under Node, the page in headless Chromium) =="
  scripts/ensure-deps.sh emscripten chromium
  scripts/web.sh --build-only
  (cd tests/web/browser && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund; })
  ctest --test-dir build/web/src/web -j "$jobs" --output-on-failure
fi
