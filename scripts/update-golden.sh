#!/usr/bin/env bash
# Remakes the golden images in tests/golden/expected/ from their scripts. Run it after a
# change that is meant to alter what is drawn, then look at every picture before committing.
set -euo pipefail
cd "$(dirname "$0")/.."
# The day tests/golden/run_golden.sh draws on: the menu shows the date.
export QUARTERTURN_TODAY=2027-01-05

scripts/ensure-deps.sh
cmake --preset debug >/dev/null
cmake --build --preset debug --target quarterturn-sim
for script in tests/golden/*.qts; do
  name=$(basename "$script" .qts)
  build/debug/src/quarterturn-sim --size 360x640 --shot "tests/golden/expected/$name.png" \
    "$script" >/dev/null
  echo "tests/golden/expected/$name.png"
done
