#!/usr/bin/env bash
# Remakes the app's icons (icon-192.png, icon-512.png) with the game's own renderer: the scene
# in icon/ drawn offscreen by quarterturn-sim, then reduced to a small palette, since the page's
# every byte counts and an icon needs no more. Needs a native build (QT_SIM, default the release
# preset's) and pngquant (apt). Run after changing the icon scene; commit the PNGs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../../.."
sim="${QT_SIM:-$root/build/release/src/quarterturn-sim}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for size in 192 512; do
  # Without the backdrop's dither, whose faint noise the small palette would keep as specks.
  QUARTERTURN_SHOT_DITHER=no QUARTERTURN_SCENES="$here/icon/scenes.json" "$sim" --data "$work" \
    --size "${size}x$size" \
    --shot "$work/icon-$size.png" "$here/icon/icon.qts" >/dev/null
  # No dithering: the flat bands of a small palette pack far smaller than scattered dots.
  pngquant --force --strip --speed 1 --nofs 32 "$work/icon-$size.png" -o "$here/icon-$size.png"
done
ls -l "$here"/icon-*.png
