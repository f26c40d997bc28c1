#!/usr/bin/env bash
# Draws one golden script's last frame and compares it with the reviewed picture.
#   run_golden.sh SIM IMAGE_DIFF SCRIPT EXPECTED.png ACTUAL.png
# The size every golden image is drawn at: a small phone, so the files stay small.
set -euo pipefail
sim=$1 diff=$2 script=$3 expected=$4 actual=$5
size=360x640
# One day for every picture, whatever day it is drawn on: the menu shows the date.
export QUARTERTURN_TODAY=2027-01-05

mkdir -p "$(dirname "$actual")"
"$sim" --size "$size" --shot "$actual" "$script" >/dev/null
if [[ ! -f $expected ]]; then
  echo "run_golden.sh: no golden image $expected; make it with scripts/update-golden.sh" >&2
  exit 1
fi
exec "$diff" "$expected" "$actual"
