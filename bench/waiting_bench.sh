#!/usr/bin/env bash
# waiting_bench: what the waiting game costs in the window host: the CPU share of one core of
# ORVANE (the window's owner) and of the part program it waits for, all their threads
# together, on the title, the map, FOLGA3's house front and a message box there; under Xvfb,
# silent and with the music played to an audio device in real time.
#
#   bench/waiting_bench.sh [BUILD_DIR [REFERENCE_BUILD_DIR [ROUNDS]]]   (defaults: build, -, 3)
#
# A script plays to each screen, writes a shot when it is there and waits 12 s; the bench sees
# the shot, lets a second pass, and sums the CPU time of every thread of both processes
# (/proc/PID/task/*/schedstat, nanoseconds) over the next 8 s. Each round plays once without an
# audio device (the game runs silent) and once with SDL's disk audio driver, which takes the
# mixed stream a buffer at a time and waits a buffer's time between them, as a sound card
# would (the bench checks that the file grew at 44 100 frames a second). With a reference
# build the two builds take turns, round by round; the figures are medians with the least and
# most of the rounds. ORVANE's peak resident memory (VmHWM) and its threads are read at the end.
set -euo pipefail

build=${1:-build}
reference=${2:-}
rounds=${3:-3}
for b in "$build" $reference; do
  [[ -x "$b/game/ORVANE" ]] || { echo "waiting_bench: no $b/game/ORVANE (build first)" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "waiting_bench: needs Xvfb" >&2; exit 1; }

work=$(mktemp -d)
xvfb=
orvane=
cleanup() {
  [[ -n $orvane ]] && kill "$orvane" 2>/dev/null || true
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

cat >"$work/script.txt" <<'EOF'
idle
shot phase_title
wait 12
click 150 188
idle
click 100 175
idle
shot phase_map
wait 12
click 202 43
idle
shot phase_room
wait 12
click 150 186
idle
click 285 92
idle
shot phase_box
wait 12
click 285 92 right
idle
quit
EOF

phases=(title map room box)

# CPU nanoseconds of every thread of the processes given.
cpu_ns() {
  local total=0 pid f v
  for pid in "$@"; do
    for f in /proc/"$pid"/task/*/schedstat; do
      read -r v _ <"$f" 2>/dev/null || continue
      total=$((total + v))
    done
  done
  echo "$total"
}

# The part program ORVANE waits for, if any.
child_of() { cat /proc/"$1"/task/*/children 2>/dev/null | tr ' ' '\n' | grep -m1 . || true; }

# One play of a build: a line "BUILD AUDIO PHASE owner part together" (percent of a core) for
# each phase, into $work/results.
run() {
  local which=$1 dir=$2 audio=$3
  rm -rf "$work/game" "$work/shots" "$work/audio.raw"
  cp -r "$dir/game" "$work/game"
  mkdir -p "$work/shots"
  if [[ $audio == silent ]]; then
    SDL_AUDIODRIVER= "$work/game/ORVANE" --script "$work/script.txt" --shot-dir "$work/shots" \
      >/dev/null 2>&1 &
  else
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" "$work/game/ORVANE" \
      --script "$work/script.txt" --shot-dir "$work/shots" >/dev/null 2>&1 &
  fi
  orvane=$!
  local phase
  for phase in "${phases[@]}"; do
    for _ in $(seq 600); do [[ -e $work/shots/phase_$phase.png ]] && break; sleep 0.05; done
    [[ -e $work/shots/phase_$phase.png ]] || { echo "waiting_bench: no $phase screen" >&2; break; }
    sleep 1
    local child a0 c0 a1 c1 t0 t1 s0 s1
    child=$(child_of "$orvane")
    t0=$(date +%s%N)
    s0=$(stat -c %s "$work/audio.raw" 2>/dev/null || echo 0)
    a0=$(cpu_ns "$orvane")
    c0=$([[ -n $child ]] && cpu_ns "$child" || echo 0)
    sleep 8
    a1=$(cpu_ns "$orvane")
    c1=$([[ -n $child ]] && cpu_ns "$child" || echo 0)
    s1=$(stat -c %s "$work/audio.raw" 2>/dev/null || echo 0)
    t1=$(date +%s%N)
    local peak threads
    peak=$(awk '/^VmHWM:/ { print $2 }' /proc/"$orvane"/status 2>/dev/null || echo 0)
    threads=$(awk '/^Threads:/ { print $2 }' /proc/"$orvane"/status 2>/dev/null || echo 0)
    awk -v w="$which" -v a="$audio" -v p="$phase" -v o=$((a1 - a0)) -v c=$((c1 - c0)) \
      -v t=$((t1 - t0)) -v f=$((s1 - s0)) -v m="$peak" -v n="$threads" 'BEGIN {
        printf "%s %s %s %.3f %.3f %.3f %.0f %.1f %d\n", w, a, p, o / t * 100, c / t * 100, (o + c) / t * 100, f / 2 / (t / 1e9), m / 1024, n }' \
      >>"$work/results"
  done
  wait "$orvane" || true
  orvane=
}

: >"$work/results"
for ((round = 1; round <= rounds; ++round)); do
  for audio in silent disk; do
    [[ -n $reference ]] && run reference "$reference" "$audio"
    run this "$build" "$audio"
  done
done

# Median (least to most) of column COL for one build, audio and phase.
figure() {
  awk -v w="$1" -v a="$2" -v p="$3" -v col="$4" '$1 == w && $2 == a && $3 == p { print $col }' \
    "$work/results" | sort -g | awk '{ v[NR] = $1 } END {
      if (NR == 0) { printf "%-19s", "-"; exit }
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%5.2f%% (%.2f-%.2f)  ", m, v[1], v[NR] }'
}

echo "$rounds rounds, 8 s a phase; CPU of one core, median (least-most); $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for audio in silent disk; do
  if [[ $audio == silent ]]; then echo "no audio device (silent):"; else
    rate=$(awk '$2 == "disk" { print $7 }' "$work/results" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    echo "SDL's disk audio driver, paced in real time (the stream grew by $rate frames a second):"
  fi
  for which in reference this; do
    [[ $which == reference && -z $reference ]] && continue
    for phase in "${phases[@]}"; do
      printf '  %-9s %-6s ORVANE %s part %s together %s\n' "$which" "$phase" \
        "$(figure "$which" "$audio" "$phase" 4)" "$(figure "$which" "$audio" "$phase" 5)" \
        "$(figure "$which" "$audio" "$phase" 6)"
    done
    awk -v w="$which" -v a="$audio" '$1 == w && $2 == a && $3 == "box" { print $8, $9 }' "$work/results" |
      sort -g | awk -v w="$which" '{ m[NR] = $1; t = $2 } END {
        if (NR) printf "  %-9s ORVANE peak memory (VmHWM) %.1f MiB (%.1f-%.1f), %d threads\n", w, m[int((NR + 1) / 2)], m[1], m[NR], t }'

  done
done
