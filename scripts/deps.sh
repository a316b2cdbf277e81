#!/bin/sh
# Installs the Debian packages the game needs to build, run and test, when they are missing.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
packages="build-essential cmake pkg-config git libsdl2-dev libadplug-dev libgif-dev libpng-dev \
librsvg2-dev libcairo2-dev libgtest-dev libgmock-dev libbenchmark-dev libstb-dev clang-14 \
libclang-rt-14-dev dpkg-dev file lintian mmdebstrap gettext patch graphviz"
if [ -f "$here/tools/deps.txt" ]; then
  packages="$packages $(grep -v '^#' "$here/tools/deps.txt" | tr '\n' ' ')"
fi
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
