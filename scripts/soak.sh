#!/usr/bin/env bash
# The long soak: builds the soak program (release) and plays FRAMES frames (a million by
# default) of seeded random input with forced scene loads between it, then reports the frame
# time after the first load and after 100,000 loads, resident memory and bytes kept per load.
# Fails on an engine error, on a crash, on fewer than 100,000 loads, or when an idle frame
# costs more than 10 % more after 100,000 loads than after the first.
#   SOAK_BUILD_DIR  build folder (default build/soak)
#   SOAK_SEED       seed of the input (default 1)
set -euo pipefail
cd "$(dirname "$0")/.."

frames=${1:-1000000}
build=${SOAK_BUILD_DIR:-build/soak}

scripts/ensure-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARTERTURN_BUILD_TESTS=ON \
  -DQUARTERTURN_BUILD_BENCHMARKS=OFF -DQUARTERTURN_BUILD_SCREEN=OFF >/dev/null
cmake --build "$build" --target quarterturn-soak -j "$(nproc)"

report=$(mktemp)
trap 'rm -f "$report"' EXIT
"$build/tests/soak/quarterturn-soak" --frames "$frames" --seed "${SOAK_SEED:-1}" \
  --load-every 9 --checkpoint 100000 --check | tee "$report"

growth=$(sed -n 's/.*after 100000 loads: [0-9]* ns (\([-+][0-9.]*\) %).*/\1/p' "$report")
if [[ -z "$growth" ]]; then
  echo "soak: no measurement after 100000 loads" >&2
  exit 1
fi
if awk -v g="$growth" 'BEGIN { exit !(g > 10) }'; then
  echo "soak: an idle frame costs ${growth} % more after 100000 loads" >&2
  exit 1
fi
echo "soak: passed"
