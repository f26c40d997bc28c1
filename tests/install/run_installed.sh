#!/usr/bin/env bash
# Installs the build into a scratch prefix, moves the prefix, and plays a level from there:
# the installed programs must read the installed scenes, wherever the prefix ends up. Then it
# takes a level's file out of the moved install and expects the run to fail on that very file,
# so the scenes were not read from the source tree.
set -euo pipefail
build=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/qt-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/first" >/dev/null
mv "$scratch/first" "$scratch/moved"
unset QUARTERTURN_SCENES
cd "$scratch"

"$scratch/moved/bin/quarterturn-sim" --autoplay 1 >"$scratch/played.txt" 2>&1 || {
  cat "$scratch/played.txt"
  echo "install test: the installed quarterturn-sim failed"
  exit 1
}
grep -E '^1 Level1 par [0-9]+ swipes [0-9]+ diamonds [0-9]+ label "LEVEL 1"$' "$scratch/played.txt" >/dev/null || {
  cat "$scratch/played.txt"
  echo "install test: no line for level 1"
  exit 1
}

level1="$scratch/moved/share/quarterturn/scenes/levels/level1.json"
rm "$level1"
if "$scratch/moved/bin/quarterturn-sim" --autoplay 1 >"$scratch/broken.txt" 2>&1; then
  echo "install test: a run without the installed level 1 succeeded, so it read other scenes"
  exit 1
fi
grep -F "$level1" "$scratch/broken.txt" >/dev/null || {
  cat "$scratch/broken.txt"
  echo "install test: the failure does not name the installed level 1"
  exit 1
}
echo "install test: the moved install played level 1 from its own scenes"
