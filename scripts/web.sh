#!/bin/sh
# The game in a web browser. Installs what is missing (emscripten, chromium, the browser
# tests' node packages as tests/web/package-lock.json pins them), builds the game's data
# natively into build/, then the module and our page into build-web/, and serves build-web/
# on 127.0.0.1:
#
#   ./scripts/web.sh              build, serve, print the address
#   ./scripts/web.sh --build      build only (the tests use this)
#   ./scripts/web.sh --port 9000  serve on another port (default 8080)
#
# build-web/ is a static folder: any web server can host it, as long as it sends .wasm
# files as application/wasm.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
serve=1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build) serve=0 ;;
    --port) port=$2; shift ;;
    *) echo "usage: $0 [--build] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
jobs=$(nproc)
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi

"$here/scripts/deps.sh"
missing=""
for p in emscripten chromium dpkg-dev npm; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    # A node of its own (not Debian's) brings its own npm.
    if [ "$p" = npm ] && command -v npm >/dev/null 2>&1; then continue; fi
    missing="$missing $p"
  fi
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
fi
# emcc runs on node; a node that is not Debian's own does not look in Debian's module folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# The browser tests' packages, exactly as the lock file has them.
if [ ! -d "$here/tests/web/node_modules" ] ||
   [ "$here/tests/web/package-lock.json" -nt "$here/tests/web/node_modules" ]; then
  (cd "$here/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
  touch "$here/tests/web/node_modules"
fi

# The game's data (and the native programs the tests compare with).
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$here/build" -j"$jobs"

work="$here/build-emscripten"

# emscripten builds its system libraries into its cache once; a cache we cannot write to is
# replaced by one of our own.
if [ -z "${EM_CACHE:-}" ] && [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE="$work/emcache"
fi
emcmake cmake -S "$here" -B "$work" -DCMAKE_BUILD_TYPE=Release \
  -DORVANE_NATIVE_GAME="$here/build/game" \
  -DORVANE_WEB_SITE="$here/build-web" >/dev/null
cmake --build "$work" -j"$jobs"

if [ "$serve" -eq 1 ]; then
  echo "The game: http://127.0.0.1:$port/"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$here/build-web"
fi
