#!/usr/bin/env bash
# Cold start to the first drawn title frame: icecream (ICECREAM_EXIT_AFTER_FIRST_FRAME=1 makes it
# say when its first frame is presented and quit) against startup_bare, an SDL2 + GLES2 program
# that opens the same window, clears it once, says so and quits. Prints, for each:
#   - start to first frame: from the launch to the first presented frame (the goal: icecream
#     within 1.3x of the bare program), the two launched in alternating pairs, with the ratio
#     of each pair (PAIRS_OUT=FILE keeps them: bare ms, game ms, ratio, one pair a line);
#   - start to exit: the whole process, tear-down included (hyperfine when it is installed);
#   - peak resident memory (GNU time's "Maximum resident set size").
#
#   bench/startup/run.sh                       # builds build/release first
#   BUILD_DIR=build/mine RUNS=50 bench/startup/run.sh
#
# With no display the offscreen video driver (Mesa's software GL through EGL) is used; set
# SDL_VIDEODRIVER to measure another: x11 on the display in DISPLAY, or, with no DISPLAY, under
# an Xvfb of its own that it stops again (SDL_VIDEODRIVER=x11 bench/startup/run.sh). Sound goes
# to SDL's dummy driver unless SDL_AUDIODRIVER says otherwise. Every run is a fresh process; the
# files it reads are in the page cache, as on a phone that has run the game before.
set -euo pipefail
cd "$(dirname "$0")/../.."

build_dir=${BUILD_DIR:-build/release}
runs=${RUNS:-30}
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DICECREAM_SANITIZE=OFF \
    -DICECREAM_BENCH=ON >/dev/null
fi
cmake --build "$build_dir" --target icecream startup_bare assets >/dev/null

export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ICECREAM_EXIT_AFTER_FIRST_FRAME=1
scratch=$(mktemp -d)
xvfb_pid=
trap 'rm -rf "$scratch"; if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid"; fi' EXIT
if [ "$SDL_VIDEODRIVER" = x11 ] && [ -z "${DISPLAY:-}" ]; then
  # A display number nobody uses; Xvfb writes it on the descriptor once it accepts clients.
  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 10 display_number <&"$display_fd"
  export DISPLAY=":$display_number"
fi
bare="$build_dir/bench/startup/startup_bare"
game="$build_dir/app/icecream --prefs $scratch/prefs.yaml"

# Start to first frame, and start to exit, from the launcher's clock (CLOCK_MONOTONIC, as the
# programs' steady clock). Three warm-up pairs first. The two programs alternate, bare then game,
# so both meet the same moments of a shared machine (all bare launches then all game launches
# flattered whichever came second); each pair's ratio is kept (PAIRS_OUT) and their spread shown.
python3 - "$runs" "$bare" "$game" "${PAIRS_OUT:-$scratch/pairs.txt}" >"$scratch/first_frame.txt" <<'PY'
import statistics, subprocess, sys, time
runs = int(sys.argv[1])
programs = (("startup_bare", sys.argv[2]), ("icecream", sys.argv[3]))
first = {name: [] for name, _ in programs}
total = {name: [] for name, _ in programs}
ratios = []
def launch(name, command):
    start = time.monotonic_ns()
    done = subprocess.run(command.split(), capture_output=True, text=True, check=True)
    end = time.monotonic_ns()
    said = [l for l in done.stdout.splitlines() if l.startswith("first frame presented at ")]
    if not said:
        sys.exit(f"{name} did not say when it presented its first frame")
    return (int(said[0].split()[4]) - start) / 1e6, (end - start) / 1e6
with open(sys.argv[4], "w") as pairs:
    for i in range(runs + 3):
        pair = [launch(name, command) for name, command in programs]
        if i < 3:
            continue
        for (name, _), (f, t) in zip(programs, pair):
            first[name].append(f)
            total[name].append(t)
        ratios.append(pair[1][0] / pair[0][0])
        print(f"{pair[0][0]:.1f} {pair[1][0]:.1f} {ratios[-1]:.3f}", file=pairs)
for name, _ in programs:
    print(name, statistics.mean(first[name]), statistics.stdev(first[name]),
          statistics.median(first[name]), statistics.mean(total[name]))
print("pairs", statistics.mean(ratios), statistics.stdev(ratios), statistics.median(ratios),
      min(ratios), max(ratios))
PY

if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 3 --runs "$runs" --export-json "$scratch/whole.json" \
    --command-name startup_bare "$bare" --command-name icecream "$game" >/dev/null
  python3 - "$scratch/whole.json" >"$scratch/whole.txt" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    print(r["command"], r["mean"] * 1e3, r["stddev"] * 1e3)
PY
else
  # Without hyperfine, the launcher's own start-to-exit times.
  awk '{print $1, $5, "nan"}' "$scratch/first_frame.txt" >"$scratch/whole.txt"
fi

peak_kib() {
  # shellcheck disable=SC2086 # the command is split on purpose
  /usr/bin/time -v $1 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'
}
bare_kib=$(peak_kib "$bare")
game_kib=$(peak_kib "$game")

python3 - "$scratch/first_frame.txt" "$scratch/whole.txt" "$bare_kib" "$game_kib" "$runs" <<'PY'
import os, sys
first = {l.split()[0]: [float(x) for x in l.split()[1:]] for l in open(sys.argv[1])}
pairs = first.pop("pairs")
whole = {l.split()[0]: [float(x) for x in l.split()[1:]] for l in open(sys.argv[2])}
peak = {"startup_bare": int(sys.argv[3]) / 1024, "icecream": int(sys.argv[4]) / 1024}
print(f"{sys.argv[5]} runs each; video driver {os.environ['SDL_VIDEODRIVER']}, "
      f"audio driver {os.environ['SDL_AUDIODRIVER']}")
print(f"{'':14}{'first frame ms':>16}{'median':>8}{'exit ms':>14}{'peak RSS MiB':>14}")
for n in ("startup_bare", "icecream"):
    f, w = first[n], whole[n]
    print(f"{n:14}{f[0]:9.1f} ± {f[1]:4.1f}{f[2]:8.1f}{w[0]:8.1f} ± {w[1]:3.1f}{peak[n]:14.1f}")
print(f"icecream / bare: first frame {first['icecream'][0] / first['startup_bare'][0]:.2f}x "
      f"(goal <= 1.3x), exit {whole['icecream'][0] / whole['startup_bare'][0]:.2f}x, "
      f"peak memory {peak['icecream'] / peak['startup_bare']:.2f}x")
print(f"ratio of each alternating pair: mean {pairs[0]:.2f}x ± {pairs[1]:.2f}, median "
      f"{pairs[2]:.2f}x, {pairs[3]:.2f}x to {pairs[4]:.2f}x")
PY
