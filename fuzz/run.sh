#!/bin/sh
# Builds the fuzz targets with clang and runs the picture decoder's fuzzer for a bounded time.
#
#   fuzz/run.sh SECONDS
# The corpus grows in build-fuzz/fuzz/corpus; a crash leaves its input in build-fuzz/fuzz/.
set -eu
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVANE_FUZZ=ON -DORVANE_SANITIZE=ON -DORVANE_TESTS=OFF -DORVANE_BENCH=OFF >/dev/null
cmake --build "$build" -j8 --target decode_image_fuzz fuzz_seeds
seeds=$build/fuzz/seeds
corpus=$build/fuzz/corpus
"$build/fuzz/fuzz_seeds" "$seeds"
mkdir -p "$corpus"
cd "$build/fuzz"
./decode_image_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -print_final_stats=1 "$corpus" "$seeds"
