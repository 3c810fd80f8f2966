#!/bin/sh
# Lays every rasterised sprite out on one sheet, labelled with its name, on the demo's background
# colour, so the whole set can be judged together (sizes, colours, outlines).
#   contact_sheet.sh IMAGEMAGICK_BIN_DIR FONT OUT.png INPUT...   (each INPUT a .png or a folder)
set -eu
bin=$1
font=$2
out=$3
shift 3
tiles=$(mktemp -d)
trap 'rm -rf "$tiles"' EXIT
for input in "$@"; do
  if [ -d "$input" ]; then find "$input" -name '*.png'; else echo "$input"; fi
done | sort | while read -r png; do
  name=$(basename "$png" .png)
  # Each sprite at its own size (100 px per world unit), so relative scale reads true.
  "$bin/convert" "$png" -background '#fdf3e7' -fill '#5a2d52' -font "$font" -pointsize 16 \
    label:"$name" -gravity center -append +repage -alpha remove "$tiles/$name.png"
done
"$bin/montage" "$tiles"/*.png -background '#fdf3e7' -geometry +16+16 -tile 12x "$out"
echo "contact sheet: $out"
