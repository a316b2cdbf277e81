#!/usr/bin/env bash
# memory_bench: the peak memory (resident set) of the game during the whole game, played with
# tests/scripts/e2e/whole_game.txt in one run of ORVANE, headless and in the window (under
# Xvfb, in real time); and the play's wall time.
#
#   bench/memory_bench.sh [BUILD_DIR] [headless|window|both]     (defaults: build, both)
#
# ORVANE runs the part programs on its own machine, in its own process: its peak (VmHWM, read
# from /proc until it ends) is the game's. A part program that a build before that started as
# a process of its own is measured through `/usr/bin/time -f %M` (a small launcher in its place
# in DATEN00, which the hub starts only in such a build; FOLGA3 runs twice, the larger peak
# counts).
set -euo pipefail

build=${1:-build}
hosts=${2:-both}
here=$(cd "$(dirname "$0")/.." && pwd)
game="$build/game"
script="$here/tests/scripts/e2e/whole_game.txt"
[[ -x "$game/ORVANE" ]] || { echo "memory_bench: no $game/ORVANE (build first)" >&2; exit 1; }
[[ -x "$build/orvane-save" ]] || { echo "memory_bench: no $build/orvane-save" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "memory_bench: needs GNU time (/usr/bin/time)" >&2; exit 1; }

work=$(mktemp -d)
xvfb=
cleanup() {
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

prepare() {
  rm -rf "$work/game" "$work"/peak_*
  cp -r "$game" "$work/game"
  "$build/orvane-save" --give Powerpaeckchen,Brecheisen,Spraydose,Kabel,Pokal --set 19=1 \
    --set 43=1 "$work/game/Score.dat" >/dev/null
  local p
  for p in FOLGA3 FOLGA5 FOLGA7; do
    mv "$work/game/DATEN00/$p.exe" "$work/game/DATEN00/$p.real"
    printf '#!/bin/sh\nexec /usr/bin/time -f %%M -a -o "%s" "%s"\n' \
      "$work/peak_$p" "$work/game/DATEN00/$p.real" >"$work/game/DATEN00/$p.exe"
    chmod +x "$work/game/DATEN00/$p.exe"
  done
}

mib() { awk -v k="$1" 'BEGIN { printf "%6.1f MiB", k / 1024 }'; }

play() {
  local label=$1
  shift
  prepare
  local start end hwm=0 v pid
  start=$(date +%s%N)
  "$work/game/ORVANE" "$@" --date 1995-06-15 --script "$script" --shot-dir "$work/shots" >/dev/null 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    v=$(awk '/^VmHWM:/ { print $2 }' /proc/"$pid"/status 2>/dev/null || true)
    [[ -n $v ]] && hwm=$v
    sleep 0.005
  done
  wait "$pid" || true
  end=$(date +%s%N)
  echo "$label: the whole game in $(awk -v n=$((end - start)) 'BEGIN { printf "%.2f", n / 1e9 }') s wall time"
  echo "  ORVANE  $(mib "$hwm")"
  local p
  for p in FOLGA3 FOLGA5 FOLGA7; do
    if [[ -s $work/peak_$p ]]; then
      echo "  $p  $(mib "$(grep -E '^[0-9]+$' "$work/peak_$p" | sort -n | tail -1)")  ($(grep -cE '^[0-9]+$' "$work/peak_$p") runs, a process of its own)"
    fi
  done
  local saved
  saved=$("$build/orvane-save" "$work/game/Score.dat" | tail -1)
  echo "  saved: $saved"
}

if [[ $hosts == headless || $hosts == both ]]; then
  play "headless" --headless
fi
if [[ $hosts == window || $hosts == both ]]; then
  command -v Xvfb >/dev/null || { echo "memory_bench: needs Xvfb for the window" >&2; exit 1; }
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
  DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy play "window (Xvfb, dummy audio)"
fi
