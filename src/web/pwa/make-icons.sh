#!/usr/bin/env bash
# Remakes the app's icons with the game's own renderer: the scene in icon/ drawn offscreen by
# quarterturn-sim, then packed as small as it still looks right, since the page's every byte
# counts. icon-192.png is also the favicon and the apple-touch-icon, which want a PNG: a small
# palette, then zopflipng. icon-512.webp is only the manifest's, and the browsers that install
# from a manifest read WebP: lossy at high quality, from the full render, which keeps the
# backdrop's gradient smooth where a small palette bands it, and is smaller too. Needs a native
# build (QT_SIM, default the release preset's) and pngquant, zopfli and webp (apt). Run after
# changing the icon scene; commit the icons.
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
done
# No dithering: the flat bands of a small palette pack far smaller than scattered dots.
pngquant --force --strip --speed 1 --nofs 32 "$work/icon-192.png" -o "$work/icon-192-32.png"
# Into the work folder: zopflipng keeps an output file that is already smaller than its own.
zopflipng -m -y "$work/icon-192-32.png" "$work/icon-192-z.png" >/dev/null
cp "$work/icon-192-z.png" "$here/icon-192.png"
# sharp_yuv keeps the pieces' coloured edges on the backdrop crisp for a few hundred bytes.
cwebp -quiet -q 80 -m 6 -sharp_yuv -metadata none "$work/icon-512.png" -o "$here/icon-512.webp"
ls -l "$here/icon-192.png" "$here/icon-512.webp"
