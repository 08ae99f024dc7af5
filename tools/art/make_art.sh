#!/usr/bin/env bash
# Draws the program's icon (resources/icons/140.png) and its background picture
# (resources/Tunescout.bmp) with ImageMagick. The outputs are committed; run this
# again only to change the art.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out="$top/resources"
mkdir -p "$out/icons"

# Icon: a white eighth note on a round teal badge.
convert -size 64x64 xc:none \
  -fill '#0f766e' -draw 'circle 32,32 32,2' \
  -fill white -draw 'ellipse 24,44 9,7 0,360' \
  -draw 'rectangle 30,14 34,44' \
  -draw 'polygon 34,14 48,22 48,30 34,22' \
  "$out/icons/140.png"

# Background: a portrait "device screen", dark blue into teal, with sound waves
# and the icon's note; no text, so it suits every language.
convert -size 480x640 gradient:'#0b1d3a'-'#0f766e' \
  -stroke '#5eead4' -strokewidth 2 -fill none \
  -draw 'path "M 149,288 A 100,100 0 0,1 331,288"' \
  -draw 'path "M 113,271 A 140,140 0 0,1 367,271"' \
  -stroke '#99f6e4' -strokewidth 2 \
  -draw 'path "M 77,254 A 180,180 0 0,1 403,254"' \
  -stroke none -fill white \
  -draw 'ellipse 228,360 30,23 0,360' \
  -draw 'rectangle 248,220 260,360' \
  -draw 'polygon 260,220 310,248 310,276 260,248' \
  -type TrueColor BMP3:"$out/Tunescout.bmp"
echo "wrote $out/icons/140.png and $out/Tunescout.bmp"
