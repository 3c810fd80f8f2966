#!/bin/sh
# Renders every real scene of the plain route at three phone shapes (9:16, 9:19.5 and 3:4) into
# docs/screens/phones/<scene>-<W>x<H>.png, from docs/screens/phones.txt, with the hint hand where
# it shows. The pictures are reduced to 256 colours with pngquant (scripts/setup installs it), so
# each stays well under 300 KB.
#   tools/phone_screens.sh build/dev
set -eu
build=${1:?usage: tools/phone_screens.sh BUILD_DIR}
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf 'Con: 1\nads.consent: 1\nPageMove: 1\n' > "$scratch/prefs.yaml"
scenes="0.Main 1.Selection 0.Mixing 1.ColorMixing 1.HandleMachine 2.ConeSelection 3.ConeFill LoadingScene Topping"
for size in 540x960 720x1560 768x1024; do
  cp "$scratch/prefs.yaml" "$scratch/p-$size.yaml"
  SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} "$build/app/icecream" --play docs/screens/phones.txt \
    --prefs "$scratch/p-$size.yaml" --shots "$scratch/$size" --window "$size" --seed 1
  for scene in $scenes; do
    pngquant --force --quality 70-95 --speed 1 --output "docs/screens/phones/$scene-$size.png" \
      "$scratch/$size/$scene.png"
  done
done
