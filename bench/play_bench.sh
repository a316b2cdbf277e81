#!/usr/bin/env bash
# play_bench: every figure of the game side by side in one run, on one machine:
#   1. picture decoding against giflib and stb_image      (decode_bench)
#   2. FM chip and mixer CPU per second of music           (audio_bench)
#   3. a click on the map to the part program's first room (journey_bench.sh)
#   4. the CPU share of the waiting game in the window     (waiting_bench.sh, idle_bench)
#   5. the peak memory of each program during the game     (memory_bench.sh)
#   6. the wall time of the whole game played headless     (tests/scripts/e2e/whole_game.txt)
#
#   bench/play_bench.sh [BUILD_DIR] [RUNS]          (defaults: build, 10)
#
# Needs the game and the benchmarks built in BUILD_DIR, strace, Xvfb and GNU time.
set -euo pipefail

build=${1:-build}
runs=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
game="$build/game"
[[ -x "$game/ORVANE" ]] || { echo "play_bench: no $game/ORVANE (build first)" >&2; exit 1; }

section() { printf '\n== %s\n' "$1"; }

section "machine"
echo "$(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
echo "build: $(grep -m1 '^CMAKE_BUILD_TYPE' "$build/CMakeCache.txt" | cut -d= -f2), $(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo '?')"

section "1. picture decoding"
if [[ -x $build/bench/decode_bench ]]; then "$build/bench/decode_bench"; else echo "no decode_bench"; fi

section "2. audio"
if [[ -x $build/bench/audio_bench ]]; then "$build/bench/audio_bench"; else echo "no audio_bench"; fi

section "3. map click to the first room"
"$here/journey_bench.sh" "$build" "$runs"

section "4. the waiting game in the window"
"$here/waiting_bench.sh" "$build"
if [[ -x $build/bench/idle_bench ]] && command -v xvfb-run >/dev/null; then
  IDLE_BENCH_SECONDS=5 xvfb-run -a "$build/bench/idle_bench"
fi

section "5. peak memory"
"$here/memory_bench.sh" "$build" both

section "6. the whole game headless"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/wall"
for ((i = 0; i < runs; ++i)); do
  rm -rf "$work/game"
  cp -r "$game" "$work/game"
  "$build/orvane-save" --give Powerpaeckchen,Brecheisen,Spraydose,Kabel,Pokal --set 19=1 \
    --set 43=1 "$work/game/Score.dat" >/dev/null
  /usr/bin/time -f '%e %U %S' -o "$work/one" "$work/game/ORVANE" --headless --date 1995-06-15 \
    --script "$here/../tests/scripts/e2e/whole_game.txt" >/dev/null 2>&1
  cat "$work/one" >>"$work/wall"
done
sort -n "$work/wall" | awk '{ e[NR] = $1; c[NR] = $2 + $3 } END {
  m = (NR % 2) ? e[(NR + 1) / 2] : (e[NR / 2] + e[NR / 2 + 1]) / 2
  printf "whole_game.txt, %d runs: wall median %.2f s (min %.2f, max %.2f); CPU of ORVANE and its part programs about %.2f s a run\n", NR, m, e[1], e[NR], c[int((NR + 1) / 2)] }'
