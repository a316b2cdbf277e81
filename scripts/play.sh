#!/bin/sh
# Installs what is missing, builds the game into build/ and starts it in the full realm
# (`./scripts/play.sh --realm classic` plays the three places of the classic game).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$here/build" -j"$(nproc)"
if [ -x "$here/build/game/ORVANE" ]; then
  exec "$here/build/game/ORVANE" --realm full "$@"
fi
exec "$here/build/pcdemo" "$@"
