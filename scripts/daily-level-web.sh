#!/usr/bin/env bash
# Making the day's level in the web page's own wasm: 30 days in headless Chromium on a phone's
# screen, at the CPU's own speed and slowed down as a phone's is, the worst of each printed
# (tests/web/browser/daily-level.mjs). A benchmark, not a test: the machine is shared, so read
# the worst against the 20 ms a day is allowed, and run it again when it is near.
#
#   scripts/daily-level-web.sh [START=2027-01-01] [THROTTLE=4]
# times the page in build/web (scripts/web.sh --build-only makes it).
set -euo pipefail
cd "$(dirname "$0")/.."

game=${GAME_BUILD:-build/web}
[ -f "$game/quarterturn-web.wasm" ] || { echo "no page in $game: run scripts/web.sh --build-only" >&2; exit 2; }
scripts/ensure-deps.sh chromium
(cd tests/web/browser && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund; })
node tests/web/browser/daily-level.mjs "$game" "${1:-2027-01-01}" "${2:-4}"
