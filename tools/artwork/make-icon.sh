#!/usr/bin/env bash
# Draws the program icon (a heart-rhythm trace on a rounded blue tile) at the usual icon sizes
# and writes resources/install.ico. Our own artwork, made with ImageMagick.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
im=$(command -v convert-im6.q16 || command -v convert)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$im" -size 256x256 xc:none \
  -fill '#1f5fa8' -draw 'roundrectangle 8,8 247,247 40,40' \
  -fill none -stroke white -strokewidth 14 -draw 'polyline 28,140 80,140 100,96 124,196 150,56 172,140 228,140' \
  "$work/icon-256.png"
for size in 16 24 32 48 64; do "$im" "$work/icon-256.png" -resize ${size}x${size} "$work/icon-$size.png"; done
"$im" "$work"/icon-16.png "$work"/icon-24.png "$work"/icon-32.png "$work"/icon-48.png "$work"/icon-64.png \
  "$work"/icon-256.png "$here/resources/install.ico"
echo "$here/resources/install.ico"
