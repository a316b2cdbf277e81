#!/bin/sh
# Installs what is missing, builds everything and runs every test: once as released, once
# with AddressSanitizer and UndefinedBehaviorSanitizer, then the browser build (under node
# and in headless Chromium), then the picture decoder's fuzzer for a bounded time.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$here/scripts/deps.sh"

# The tests and benchmarks by name: a build/ that play.sh made has them off.
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=ON -DORVANE_BENCH=ON
cmake --build "$here/build" -j"$jobs"
(cd "$here/build" && ctest --output-on-failure -j"$jobs")

cmake -S "$here" -B "$here/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON \
  -DORVANE_BENCH=OFF
# The data tools run during the build; the font and SVG libraries they call keep caches for
# the life of the process, which the leak checker would count against the tool.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$here/build-sanitize" -j"$jobs"
(cd "$here/build-sanitize" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs")

"$here/scripts/web.sh" --test-build -j"$jobs"
"$here/tests/web/run.sh"

if [ -x "$here/fuzz/run.sh" ]; then
  "$here/fuzz/run.sh" "${ORVANE_FUZZ_SECONDS:-60}"
fi
