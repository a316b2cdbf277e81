#!/bin/sh
# Makes the Debian package: installs what is missing, builds the game for /usr into
# build-package/, runs `cpack -G DEB` there and lintian on the result. The package is
# build-package/orvane_VERSION_ARCH.deb; install it with `apt install ./build-package/orvane_*.deb`.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/build-package"
"$here/scripts/deps.sh"
# Built as Debian builds its packages: checked buffer calls and read-only relocations.
cmake -S "$here" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_INSTALL_LIBDIR=lib -DORVANE_TESTS=OFF -DORVANE_BENCH=OFF \
  -DCMAKE_C_FLAGS="-D_FORTIFY_SOURCE=2" -DCMAKE_CXX_FLAGS="-D_FORTIFY_SOURCE=2" \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro,-z,now" -DCMAKE_SHARED_LINKER_FLAGS="-Wl,-z,relro,-z,now" \
  -DCMAKE_MODULE_LINKER_FLAGS="-Wl,-z,relro,-z,now"
cmake --build "$out" -j"$(nproc)"
(cd "$out" && cpack -G DEB)
deb=$(ls "$out"/orvane_*.deb)
# lintian's errors fail the build; its warnings and notes are shown.
lintian --display-level '>=pedantic' --fail-on error "$deb"
echo "$deb"
