#!/usr/bin/env bash
# Where the web page's bytes go: every file it fetches (raw and gzip -9) and, from a build that
# keeps function names (build/web-names), the wasm's code by function group.
#   scripts/web-size.sh [--no-groups]     (builds the web preset first, as scripts/web.sh does)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/web.sh --build-only >/dev/null
echo "== the page (build/web) =="
python3 scripts/web_size.py files build/web
[ "${1:-}" = "--no-groups" ] && exit 0

# The same build with names in the wasm: Closure and the page's files are no matter here.
cmake --preset web -B build/web-names -DQT_WEB_NAMES=ON -DQT_WEB_CLOSURE=OFF >/dev/null
NODE_PATH=/usr/share/nodejs cmake --build build/web-names -j "$(nproc)" --target quarterturn-web >/dev/null
echo
echo "== the wasm's code by group (build/web-names, names kept) =="
python3 scripts/web_size.py groups build/web-names/quarterturn-web.wasm "${TOP:-25}"
