#!/usr/bin/env bash
# journey_bench: the time from a click on a place of the map to the part program's first room
# on the screen, for "Schloss Velmastein" (FOLGA3), "Turm" (FOLGA5) and "Salzsilo" (FOLGA7),
# headless and in the window (under Xvfb, the music played through SDL's disk audio driver,
# which waits a buffer's time between buffers as a sound card would).
#
#   bench/journey_bench.sh [BUILD_DIR [RUNS [REFERENCE_BUILD_DIR]]]   (defaults: build, 10, -)
#
# Each run plays title, menu and map with a script and clicks the place under a system-call
# trace, and reads the times off the trace: `strace -f --seccomp-bpf`, which stops only at
# openat, close, execve and writev. (`perf trace` stops nobody, but names no file at an open
# and names a descriptor's file at its close only from a stale table, so it cannot tell the
# part program's first picture.) The marks hold for a part program run on the hub's machine in
# its process, and for one started as a process of its own (a build before that, where strace
# adds a few milliseconds as it takes on the new child):
#   click  the hub's hand-off written for the journey ("Daten.new", renamed over "Daten.tmp";
#          right after the poll that saw the click, nothing in between waits)
#   start  the part program takes the hand-off over: its open of "Daten.tmp"
#   room   the part program closes its first room picture: the decoder has drawn it into
#          video memory
#   shown  (window) the hub's next request to the X server after that: the frame presented
# Headless, the journey also runs without strace: the median wall time of a play that makes
# it beside that of the same play without it (their difference holds the part program's
# start and end). With a reference build, its window journeys take turns with this build's,
# run by run, and are reported beside them.
set -euo pipefail

build=${1:-build}
runs=${2:-10}
reference=${3:-}
game="$build/game"
[[ -x "$game/ORVANE" ]] || { echo "journey_bench: no $game/ORVANE (build first)" >&2; exit 1; }
[[ -z $reference || -x $reference/game/ORVANE ]] || { echo "journey_bench: no $reference/game/ORVANE" >&2; exit 1; }
command -v strace >/dev/null || { echo "journey_bench: needs strace" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$game" "$work/game"
[[ -n $reference ]] && cp -r "$reference/game" "$work/reference"
# The copies on the disk now: the hand-off's flush in a journey waits for its own file only.
sync

# place name, map x y
places=("Schloss_Velmastein 202 43" "Turm 576 86" "Salzsilo 542 144")

# The milliseconds of one traced journey: "room shown start" (shown is "-" headless). The
# part program's calls are those of the process that took the hand-off over: the hub's own,
# or its child's.
measure() {
  local trace=$1
  awk '
    NR == 1 { parent = $1 }
    {
      pid = $1; t = $2; call = $3
      if (part == "" && pid == parent && call ~ /^openat\(/ && $0 ~ /Daten\.new", O_RDWR\|O_CREAT/) t0 = t
      if (t0 != "" && part == "" && call ~ /^openat\(/ && $0 ~ /Daten\.tmp", O_RD/ && $0 !~ /O_CREAT/ && $NF !~ /^-/) { part = pid; click = t0; start = t }
      if (part != "" && pid == part && fd == "" && call ~ /^openat\(/ && tolower($0) ~ /daten00\/daten[0-9]+\.kav"/) fd = $NF
      if (fd != "" && room == "" && pid == part && call == "close(" fd ")") room = t
      if (room != "" && shown == "" && pid == parent && call ~ /^writev\(/) shown = t
    }
    END {
      if (click == "" || room == "") { print "- - -"; exit }
      printf "%.1f %s %.1f\n", (room - click) * 1000, shown == "" ? "-" : sprintf("%.1f", (shown - click) * 1000),
        (start - click) * 1000
    }' "$trace"
}

# Median, least and most of the numbers on standard input.
stats() {
  sort -n | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "no data"; exit }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median %6.1f ms  (min %.1f, max %.1f, %d runs)", m, v[1], v[NR], NR }'
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { printf "%.1f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

wall_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))e-3
}

for place in "${places[@]}"; do
  read -r name x y <<<"$place"
  to_map=$'idle\nclick 150 188\nidle\nclick 100 175\nidle\n'
  printf '%s' "$to_map" >"$work/map_only.txt"
  printf 'quit\n' >>"$work/map_only.txt"
  printf '%sclick %s %s\nidle\nquit\n' "$to_map" "$x" "$y" >"$work/headless.txt"
  printf '%swait 0.5\nclick %s %s\nidle\nwait 0.5\nquit\n' "$to_map" "$x" "$y" >"$work/window.txt"

  : >"$work/room_h"
  for ((i = 0; i < runs; ++i)); do
    strace -f --seccomp-bpf -ttt -e trace=openat,close,execve,writev -o "$work/trace" \
      "$work/game/ORVANE" --headless --script "$work/headless.txt" >/dev/null 2>&1
    read -r room _ < <(measure "$work/trace")
    [[ $room != - ]] && echo "$room" >>"$work/room_h"
  done
  echo "${name//_/ }, headless, click to first room in video memory: $(stats <"$work/room_h")"

  : >"$work/without"
  : >"$work/with"
  for ((i = 0; i < 3 * runs; ++i)); do
    wall_ms "$work/game/ORVANE" --headless --script "$work/map_only.txt" >>"$work/without"
    wall_ms "$work/game/ORVANE" --headless --script "$work/headless.txt" >>"$work/with"
  done
  echo "${name//_/ }, headless, without strace: median play with the journey $(median <"$work/with") ms, without $(median <"$work/without") ms"

  if command -v xvfb-run >/dev/null; then
    builds=(game)
    [[ -n $reference ]] && builds=(reference game)
    for b in "${builds[@]}"; do : >"$work/room_$b"; : >"$work/shown_$b"; : >"$work/start_$b"; : >"$work/load_$b"; done
    for ((i = 0; i < runs; ++i)); do
      for b in "${builds[@]}"; do
        SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null xvfb-run -a strace -f --seccomp-bpf -ttt \
          -e trace=openat,close,execve,writev -o "$work/trace" "$work/$b/ORVANE" \
          --script "$work/window.txt" >/dev/null 2>&1 || true
        read -r room shown start < <(measure "$work/trace")
        [[ $room != - ]] && echo "$room" >>"$work/room_$b"
        [[ $shown != - ]] && echo "$shown" >>"$work/shown_$b"
        if [[ $room != - ]]; then
          echo "$start" >>"$work/start_$b"
          awk -v r="$room" -v s="$start" 'BEGIN { printf "%.1f\n", r - s }' >>"$work/load_$b"
        fi
      done
    done
    for b in "${builds[@]}"; do
      label=$([[ $b == reference ]] && echo "reference" || echo "this build")
      echo "${name//_/ }, window (Xvfb), $label, click to first room in video memory: $(stats <"$work/room_$b")"
      echo "${name//_/ }, window (Xvfb), $label, click to the frame presented:        $(stats <"$work/shown_$b")"
      echo "${name//_/ }, window (Xvfb), $label, click to the hand-off taken over:    $(stats <"$work/start_$b")"
      echo "${name//_/ }, window (Xvfb), $label, the take-over to the first room:     $(stats <"$work/load_$b")"
    done
  fi
done
