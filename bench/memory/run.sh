#!/usr/bin/env bash
# Peak resident memory of every theme's whole route played in the window, against the bare
# SDL2 + GLES2 program of bench/startup, in the same rounds: the route scripts of docs/screens
# (topping-THEME.txt: the title, the theme's stages, the toppings and eating) replayed in an
# offscreen window (Mesa's software GL, where an uploaded page is a second copy in the process)
# as fast as they draw (ICECREAM_FRAME_TIMES=1, which also logs the frame times), for a returning
# player. GNU time's "Maximum resident set size" of each process. The goal: each route within
# 2x the bare program.
#
#   bench/memory/run.sh                      # builds build/release first; three rounds
#   BUILD_DIR=build/mine ROUNDS=5 bench/memory/run.sh
#   ROUTES="plain mermaid" bench/memory/run.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

build_dir=${BUILD_DIR:-build/release}
rounds=${ROUNDS:-3}
routes=${ROUTES:-plain scoop unicorn mermaid}
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DICECREAM_SANITIZE=OFF \
    -DICECREAM_BENCH=ON >/dev/null
fi
cmake --build "$build_dir" --target icecream startup_bare assets >/dev/null

export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

peak_mib() {
  # shellcheck disable=SC2068 # the command is split on purpose
  /usr/bin/time -v $@ 2>"$scratch/time.txt" >/dev/null || {
    echo "failed: $*" >&2
    tail -5 "$scratch/time.txt" >&2
    exit 1
  }
  awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' "$scratch/time.txt"
}

printf '%-8s' round
printf '%14s' bare
for r in $routes; do printf '%22s' "$r"; done
echo
for ((i = 1; i <= rounds; i++)); do
  bare=$(ICECREAM_EXIT_AFTER_FIRST_FRAME=1 peak_mib "$build_dir/bench/startup/startup_bare")
  printf '%-8s%10s MiB' "$i" "$bare"
  for r in $routes; do
    printf 'Con: 1\nads.consent: 1\nPageMove: 1\n' >"$scratch/prefs.yaml"
    game=$(ICECREAM_FRAME_TIMES=1 peak_mib "$build_dir/app/icecream" \
      --play "docs/screens/topping-$r.txt" --prefs "$scratch/prefs.yaml")
    printf '%10s MiB %5.2fx' "$game" "$(echo "$game / $bare" | bc -l)"
  done
  echo
done
