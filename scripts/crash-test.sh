#!/usr/bin/env bash
# Kills the game's file writer at random moments and checks, after every kill, that the next
# start finds each file whole (tests/crash/): crash-test.sh [KILLS] (default 300).
# Builds the writer in build/crash-test, or in QT_BUILD_DIR when that is set.
set -euo pipefail

kills="${1:-300}"
if ! [[ "$kills" =~ ^[0-9]+$ ]] || [[ "$kills" -eq 0 ]]; then
  echo "usage: $0 [KILLS]" >&2
  exit 2
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QT_BUILD_DIR:-$root/build/crash-test}"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARTERTURN_BUILD_SCREEN=OFF \
    -DQUARTERTURN_BUILD_BENCHMARKS=OFF
fi
cmake --build "$build" --target crash_writer

exec bash "$root/tests/crash/run_crash_test.sh" "$build/tests/crash/crash_writer" "$kills"
