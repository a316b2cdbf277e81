#!/bin/sh
# The game in a web browser. Installs what is missing (emscripten, chromium, rsvg-convert
# for the icons, the browser tests' node packages as tests/web/package-lock.json pins them),
# builds the game's directory natively into build/ (its programs and data, not the tests),
# then the module and our page into build-web/, and serves build-web/ on 127.0.0.1:
#
#   ./scripts/web.sh                build, serve, print the address
#   ./scripts/web.sh --build        build only: the release, build-web/
#   ./scripts/web.sh --test-build   build only: the release and the test build,
#                                   build-web-test/ (tests/web/run.sh and scripts/test.sh)
#   ./scripts/web.sh --port 9000    serve on another port (default 8080)
#   ./scripts/web.sh -j 4           the build's parallel jobs (default: every processor)
#
# build-web/ is a static folder: any web server can host it, as long as it sends .wasm
# files as application/wasm.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: $0 [--build | --test-build] [--port N] [-j N | --jobs N]"
serve=1
test_build=0
port=8080
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    --build) serve=0 ;;
    --test-build) serve=0; test_build=1 ;;
    --port|-j|--jobs)
      [ $# -ge 2 ] || { echo "$0: $1 needs a number" >&2; exit 2; }
      if [ "$1" = --port ]; then port=$2; else jobs=$2; fi
      shift ;;
    --port=*) port=${1#--port=} ;;
    --jobs=*) jobs=${1#--jobs=} ;;
    -j*) jobs=${1#-j} ;;
    -h|--help) echo "$usage"; exit 0 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
  shift
done
case "$jobs" in
  ''|*[!0-9]*|0) echo "$0: the jobs must be a number above 0, not '$jobs'" >&2; exit 2 ;;
esac
case "$port" in
  ''|*[!0-9]*) echo "$0: the port must be a number from 1 to 65535, not '$port'" >&2; exit 2 ;;
esac
if [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "$0: the port must be a number from 1 to 65535, not '$port'" >&2
  exit 2
fi

# The server on 127.0.0.1 (Python's own http.server, with the types a browser needs); a port
# that is taken is one line naming a free one. `check` only tries the port.
serve_site() {
  python3 - "$1" "$2" "$3" <<'PY'
import functools, http.server, socket, sys
mode, port, root = sys.argv[1], int(sys.argv[2]), sys.argv[3]

def free_port():
    for p in range(9000, 9100):
        with socket.socket() as s:
            try:
                s.bind(('127.0.0.1', p))
                return p
            except OSError:
                pass
    return 9000

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                      '.js': 'text/javascript', '.data': 'application/octet-stream'}

try:
    server = http.server.ThreadingHTTPServer(
        ('127.0.0.1', port), functools.partial(Handler, directory=root))
except OSError as e:
    if e.errno in (98, 48, 10048):  # in use
        print(f'port {port} is in use: ./scripts/web.sh --port {free_port()}', file=sys.stderr)
    else:
        print(f'cannot serve on port {port}: {e.strerror}', file=sys.stderr)
    sys.exit(1)
if mode == 'check':
    server.server_close()
    sys.exit(0)
print(f'The game: http://127.0.0.1:{port}/', flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
}
# A port that is taken is told before the build, not after it.
if [ "$serve" -eq 1 ]; then serve_site check "$port" "$here" || exit 1; fi

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
"$here/scripts/deps.sh"
missing=""
for p in emscripten chromium dpkg-dev npm librsvg2-bin; do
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
if [ "$test_build" -eq 1 ]; then
  if [ ! -d "$here/tests/web/node_modules" ] ||
     [ "$here/tests/web/package-lock.json" -nt "$here/tests/web/node_modules" ]; then
    (cd "$here/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
    touch "$here/tests/web/node_modules"
  fi
fi

# The game's directory (and the native programs the tests compare with), not the tests.
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build" -j"$jobs" --target web_game

work="$here/build-emscripten"

# emscripten builds its system libraries into its cache once; a cache we cannot write to is
# replaced by one of our own.
if [ -z "${EM_CACHE:-}" ] && [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE="$work/emcache"
fi
if [ "$test_build" -eq 1 ]; then with_test=ON; else with_test=OFF; fi
emcmake cmake -S "$here" -B "$work" -DCMAKE_BUILD_TYPE=Release \
  -DORVANE_NATIVE_GAME="$here/build/game" \
  -DORVANE_WEB_SITE="$here/build-web" -DORVANE_WEB_TEST="$with_test" \
  -DORVANE_WEB_TEST_SITE="$here/build-web-test" >/dev/null
cmake --build "$work" -j"$jobs"

if [ "$serve" -eq 1 ]; then
  serve_site serve "$port" "$here/build-web"
fi
