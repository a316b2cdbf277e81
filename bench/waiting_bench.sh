#!/usr/bin/env bash
# waiting_bench: what the waiting game costs in the window host: the CPU share of one core of
# ORVANE (the window's owner) and of the part program it waits for, over 10 s on the map,
# in FOLGA3's house front, and with a message box open there; under Xvfb.
#
#   bench/waiting_bench.sh [BUILD_DIR]        (default: build)
#
# A script plays to each screen, writes a shot when it is there and waits 14 s; the bench sees
# the shot, lets a second pass, and sums the CPU time of every thread of both processes
# (/proc/PID/task/*/schedstat, nanoseconds) over the next 10 s. It runs twice: without an
# audio device (the game runs silent, as on a machine without sound) and with SDL's dummy
# audio device, through which the music is mixed as on a real one (and thrown away).
set -euo pipefail

build=${1:-build}
game="$build/game"
[[ -x "$game/ORVANE" ]] || { echo "waiting_bench: no $game/ORVANE (build first)" >&2; exit 1; }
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
click 150 188
idle
click 100 175
idle
shot phase_map
wait 14
click 202 43
idle
shot phase_room
wait 14
click 150 186
idle
click 285 92
idle
shot phase_box
wait 14
click 285 92 right
idle
quit
EOF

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

share() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%5.2f%%", n / (s * 1e9) * 100 }'; }

run() {
  local label=$1
  rm -rf "$work/game" "$work/shots"
  cp -r "$game" "$work/game"
  mkdir -p "$work/shots"
  "$work/game/ORVANE" --script "$work/script.txt" --shot-dir "$work/shots" >/dev/null 2>&1 &
  orvane=$!
  echo "$label"
  for phase in map room box; do
    for _ in $(seq 600); do [[ -e $work/shots/phase_$phase.png ]] && break; sleep 0.05; done
    [[ -e $work/shots/phase_$phase.png ]] || { echo "  no $phase screen"; break; }
    sleep 1
    local child a0 c0 a1 c1 t0 t1 seconds
    child=$(child_of "$orvane")
    t0=$(date +%s%N)
    a0=$(cpu_ns "$orvane")
    c0=$([[ -n $child ]] && cpu_ns "$child" || echo 0)
    sleep 10
    a1=$(cpu_ns "$orvane")
    c1=$([[ -n $child ]] && cpu_ns "$child" || echo 0)
    t1=$(date +%s%N)
    seconds=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print (b - a) / 1e9 }')
    printf '  %-28s ORVANE %s   part program %s   together %s\n' \
      "$(case $phase in map) echo "map";; room) echo "FOLGA3's house front";; box) echo "message box in FOLGA3";; esac)" \
      "$(share $((a1 - a0)) "$seconds")" \
      "$([[ -n $child ]] && share $((c1 - c0)) "$seconds" || echo "   -  ")" \
      "$(share $((a1 - a0 + c1 - c0)) "$seconds")"
  done
  wait "$orvane" || true
  orvane=
}

SDL_AUDIODRIVER= run "no audio device (silent):"
SDL_AUDIODRIVER=dummy run "SDL's dummy audio device (the music mixed):"
