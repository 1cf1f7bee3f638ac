#!/usr/bin/env bash
# Makes tools/gambar/loading.gif, the busy picture of the "Loading" overlay: twelve
# dots on a ring, one bright dot running round with a fading tail. Needs ImageMagick.
# Run from anywhere; writes the default skin's copy under assets/.
set -euo pipefail

out="$(dirname "$0")/../../assets/tools/gambar/loading.gif"
size=120      # picture edge, pixels
ring=42       # ring radius
dots=12
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for ((frame = 0; frame < dots; frame++)); do
  draw=$(awk -v f="$frame" -v n="$dots" -v c="$((size / 2))" -v r="$ring" 'BEGIN {
    pi = atan2(0, -1)
    for (i = 0; i < n; i++) {
      age = (f - i + n) % n                 # 0 = the leading dot
      t = age < 6 ? 1 - age / 6 : 0         # brightness of the tail
      a = 2 * pi * i / n - pi / 2
      x = c + r * cos(a); y = c + r * sin(a)
      rad = 5 + 4 * t
      # from a dim violet to a bright cyan
      red = int(84 + t * (34 - 84)); green = int(74 + t * (211 - 74)); blue = int(150 + t * (238 - 150))
      printf "fill rgb(%d,%d,%d) circle %.1f,%.1f %.1f,%.1f ", red, green, blue, x, y, x + rad, y
    }
  }')
  # Drawn four times larger and shrunk, then the edge made hard: a GIF has no partial
  # transparency, and hard round edges look clean on any background.
  convert -size "$((size * 4))x$((size * 4))" xc:none -draw "scale 4,4 $draw" -resize 25% \
    -channel A -threshold 50% +channel "$work/$(printf '%02d' "$frame").png"
done

convert -delay 8 -loop 0 -dispose background "$work"/*.png +dither -layers Optimize "$out"
echo "wrote $out"
