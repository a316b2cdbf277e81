#!/bin/sh
# Installs the Debian packages the game needs, when they are missing:
#
#   scripts/deps.sh          everything: to build the game, its tests, benchmarks and package
#   scripts/deps.sh --play   only what building and playing the game need
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
# Building the game: the compiler, SDL2, the FM emulators' source (fetched with apt-get
# source, which dpkg-dev unpacks, and patched), the picture tools' libraries and the font
# of the lettered pictures, msgfmt for the catalogues.
packages="build-essential cmake pkg-config libsdl2-dev libadplug-dev libgif-dev libpng-dev \
librsvg2-dev libcairo2-dev fonts-dejavu-core gettext patch dpkg-dev"
case "${1:-}" in
  --play) ;;
  "")
    # The tests, the benchmarks, the sanitizers' and fuzzers' compiler, the package's checks
    # (lintian, and appstreamcli for the software centres' metainfo), Graphviz for the
    # picture of the realm's chart.
    packages="$packages git libgtest-dev libgmock-dev libbenchmark-dev libstb-dev clang-14 \
libclang-rt-14-dev file lintian appstream mmdebstrap graphviz"
    if [ -f "$here/tools/deps.txt" ]; then
      packages="$packages $(grep -v '^#' "$here/tools/deps.txt" | tr '\n' ' ')"
    fi
    ;;
  *) echo "usage: $0 [--play]" >&2; exit 2 ;;
esac
missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
