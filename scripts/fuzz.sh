#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, -DQUARTERTURN_FUZZ=ON) and runs them side by side:
#
#   fuzz.sh [SECONDS [NAME...]]     default 600 seconds each, every target
#
# NAME is a harness of fuzz/ (save_codec, scene_file, packed_scene, prefs, settings, script).
# Each runs from its seed corpus (fuzz/corpus/NAME/) plus what earlier runs found (build/fuzz/corpus/),
# and prints libFuzzer's final stats. Exits non-zero if any target finds a crash, a leak, a
# timeout or an input past the memory limit; the reproducer is in build/fuzz/artifacts/.
# Once fixed, copy it into fuzz/corpus/NAME/, where CTest replays it in every build.
# QT_FUZZ_BUILD names another build folder (default build/fuzz).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
all=(save_codec scene_file packed_scene prefs settings script)

seconds="${1:-600}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [[ "$seconds" -eq 0 ]]; then
  echo "usage: $0 [SECONDS [NAME...]]  (NAME: ${all[*]})" >&2
  exit 2
fi
shift $(($# > 0 ? 1 : 0))
names=("$@")
[[ ${#names[@]} -eq 0 ]] && names=("${all[@]}")
for name in "${names[@]}"; do
  if [[ ! " ${all[*]} " == *" $name "* ]]; then
    echo "$0: no fuzz target '$name'; there are: ${all[*]}" >&2
    exit 2
  fi
done

"$root/scripts/ensure-deps.sh"

build="${QT_FUZZ_BUILD:-$root/build/fuzz}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DQUARTERTURN_FUZZ=ON \
  -DQUARTERTURN_BUILD_TESTS=OFF -DQUARTERTURN_BUILD_BENCHMARKS=OFF -DQUARTERTURN_BUILD_SCREEN=OFF >/dev/null
cmake --build "$build" --target "${names[@]/%/_fuzz}"

mkdir -p "$build/artifacts" "$build/logs"
pids=()
for name in "${names[@]}"; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  # The work corpus keeps what earlier runs discovered; the seeds are refreshed on every run.
  cp "$root/fuzz/corpus/$name"/* "$corpus/"
  # An input that takes 25 s or 2 GB is a finding too: no reader may cost that much.
  "$build/fuzz/${name}_fuzz" -max_total_time="$seconds" -print_final_stats=1 -timeout=25 \
    -rss_limit_mb=2048 -artifact_prefix="$build/artifacts/$name-" "$corpus" \
    >"$build/logs/$name.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    status=ok
  else
    status="FOUND SOMETHING (see $build/logs/$name.log)"
    failed=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/logs/$name.log" | grep -o '[0-9]*$' || true)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$build/logs/$name.log" | tail -1 || true)
  echo "$name: ${runs:-?} runs, ${cov:-no coverage line}: $status"
done
exit "$failed"
