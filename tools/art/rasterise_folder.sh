#!/bin/sh
# Rasterises every SVG in one folder into another, in parallel, at the SVGs' own pixel size
# (100 px per world unit). Used for colour families, whose file names are only known once their
# palette has been read; PNGs of variants since dropped are removed first.
#   rasterise_folder.sh RSVG_CONVERT SVG_DIR PNG_DIR
set -eu
rsvg=$1
svg_dir=$2
png_dir=$3
mkdir -p "$png_dir"
rm -f "$png_dir"/*.png
find "$svg_dir" -maxdepth 1 -name '*.svg' -print0 | sort -z |
  xargs -0 -r -n 1 -P "$(nproc)" sh -c \
    'exec "$1" --format=png --output="$2/$(basename "$3" .svg).png" "$3"' sh "$rsvg" "$png_dir"
