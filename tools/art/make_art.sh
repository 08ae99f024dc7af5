#!/usr/bin/env bash
# Draws the program's icon (resources/icons/140.png, and for the desktop's icon
# theme tunescout-128.png and tunescout.svg) and its background picture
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

# The same icon drawn at 128 px for the desktop's icon theme, and as SVG for
# every other size.
convert -size 128x128 xc:none \
  -fill '#0f766e' -draw 'circle 64,64 64,4' \
  -fill white -draw 'ellipse 48,88 18,14 0,360' \
  -draw 'rectangle 60,28 68,88' \
  -draw 'polygon 68,28 96,44 96,60 68,44' \
  "$out/icons/tunescout-128.png"
cat >"$out/icons/tunescout.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <circle cx="32" cy="32" r="30" fill="#0f766e"/>
  <ellipse cx="24" cy="44" rx="9" ry="7" fill="#fff"/>
  <rect x="30" y="14" width="4" height="30" fill="#fff"/>
  <polygon points="34,14 48,22 48,30 34,22" fill="#fff"/>
</svg>
SVG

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
echo "wrote $out/icons/140.png, tunescout-128.png, tunescout.svg and $out/Tunescout.bmp"
