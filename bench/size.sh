#!/usr/bin/env bash
# The size of what ships: the stripped release binary and everything it loads at run time (the
# asset build's atlas pages, sounds and fonts, and the content folder's scenes and settings),
# with the ten largest files. The goal: at most 12 MB in all.
#
#   bench/size.sh                 # builds build/release first
#   BUILD_DIR=build/mine bench/size.sh
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build/release}
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DICECREAM_SANITIZE=OFF >/dev/null
fi
cmake --build "$build_dir" --target icecream assets >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
strip -o "$scratch/icecream" "$build_dir/app/icecream"

{
  echo "$(stat -c %s "$scratch/icecream") binary icecream (stripped)"
  # content/art and content/sounds are the asset build's sources; the game reads what it makes.
  find "$build_dir/assets" content/game.yaml content/scenes content/clips content/particles \
    content/fonts -type f -printf '%s %p\n' | sed "s|^\([0-9]*\) $build_dir/|\1 |" |
    awk '{split($2, p, "/"); print $1, p[1] "/" p[2], $2}'
} >"$scratch/files.txt"
awk '{sum[$2] += $1; n[$2]++; total += $1}
     END {for (k in sum) printf "%10.2f MB %5d files  %s\n", sum[k] / 1e6, n[k], k
          printf "%10.2f MB in all\n", total / 1e6}' "$scratch/files.txt" | sort -k4
echo "ten largest:"
sort -rn "$scratch/files.txt" | head -10 | awk '{printf "%10.2f MB  %s\n", $1 / 1e6, $3}'
