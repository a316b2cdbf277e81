#!/bin/sh
# Installs what building and playing need, builds the game and its tools (no tests, no
# benchmarks) into build/ and starts it. Options before the game's own:
#
#   ./scripts/play.sh [-j N | --jobs N] [GAME OPTIONS...]
#
# -j sets the build's parallel jobs (default: every processor); everything else goes to the
# game (`./scripts/play.sh --lang en`, `./scripts/play.sh -j 4 --fullscreen`). The game
# starts in the full realm; `./scripts/play.sh --realm classic` plays the three places of
# the classic game. Its edition is the locale's, as the installed launcher's (German for a
# German locale, else English); `--lang de` or `--lang en` chooses one.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
case "${1:-}" in
  -j|--jobs)
    [ $# -ge 2 ] || { echo "$0: $1 needs a number" >&2; exit 2; }
    jobs=$2
    shift 2
    ;;
  -j*) jobs=${1#-j}; shift ;;
  --jobs=*) jobs=${1#--jobs=}; shift ;;
esac
case "$jobs" in
  ''|*[!0-9]*|0) echo "$0: the jobs must be a number above 0, not '$jobs'" >&2; exit 2 ;;
esac
"$here/scripts/deps.sh" --play
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=OFF \
  -DORVANE_BENCH=OFF
cmake --build "$here/build" -j"$jobs"
exec "$here/build/game/ORVANE" --realm-default full --lang-default locale "$@"
