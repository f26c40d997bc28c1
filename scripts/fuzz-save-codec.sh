#!/usr/bin/env bash
# Builds and runs the save-file reader fuzzer: fuzz-save-codec.sh [SECONDS] (default 600).
# Exits non-zero if the fuzzer finds a crash; the reproducer lands in build/fuzz/artifacts/.
set -euo pipefail

seconds="${1:-600}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [[ "$seconds" -eq 0 ]]; then
  echo "usage: $0 [SECONDS]" >&2
  exit 2
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/build/fuzz"
corpus="$out/corpus/save_codec"
mkdir -p "$out" "$corpus" "$out/artifacts"

clang++-14 -std=c++20 -O1 -g -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -Wall -Wextra -I "$root/src" \
  "$root/fuzz/save_codec_fuzz.cpp" "$root/src/flow/save_codec.cpp" \
  -o "$out/save_codec_fuzz"

# The work corpus keeps what earlier runs discovered; the seeds are refreshed on every run.
cp "$root"/fuzz/corpus/save_codec/* "$corpus/"

exec "$out/save_codec_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$out/artifacts/" "$corpus"
