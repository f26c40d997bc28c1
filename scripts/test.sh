#!/usr/bin/env bash
# Runs every test: the debug build, then the AddressSanitizer + UBSan build; and builds the
# release preset the play command uses, since optimised builds warn about other things.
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
