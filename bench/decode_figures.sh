#!/bin/sh
# The decoder's figures with both compilers at both levels: builds decode_bench four times
# (g++ and clang++-14, -O2 and -O3; the decoder and the harness at that level, giflib and
# stb_image as Debian ships them) and runs each in turn on the game's pictures of BUILD.
#
#   bench/decode_figures.sh BUILD [decode_bench options, e.g. --quick or --rounds 21]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: decode_figures.sh BUILD [options]}" && pwd)
shift
out=$build/decode-figures
mkdir -p "$out"
flags="$(pkg-config --cflags libgif stb)"
libs="$(pkg-config --libs libgif stb)"
for cxx in g++ clang++-14; do
  for level in -O2 -O3; do
    bin=$out/decode_bench-$cxx$level
    # shellcheck disable=SC2086
    $cxx -std=c++20 $level -DNDEBUG -I"$root" $flags -o "$bin" \
      "$root/bench/decode_bench.cpp" "$root/image/decoder_core.cpp" \
      "$root/image/buffer_output.cpp" "$root/tests/support/image_gif.cpp" $libs &
  done
done
wait
for cxx in g++ clang++-14; do
  for level in -O2 -O3; do
    echo "== $cxx $level"
    "$out/decode_bench-$cxx$level" --game-dir "$build/game" "$@"
  done
done
