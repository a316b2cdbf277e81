// PNG files in the browser build, which has no libpng: the script's shots, written into the
// module's file system for a test to read. The image data is stored uncompressed (deflate's
// stored blocks): a shot is read once and the pixels are what matter.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/frame.h"

namespace host {

namespace {

// The CRC of a byte for every byte value, so that each byte costs one step, not eight: a
// shot's image data is 190 KiB.
struct CrcTable {
  uint32_t entry[256] = {};
  constexpr CrcTable() {
    for (uint32_t b = 0; b < 256; ++b) {
      uint32_t crc = b;
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
      entry[b] = crc;
    }
  }
};
constexpr CrcTable kCrc;

uint32_t Crc32(const uint8_t* bytes, size_t n, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = (crc >> 8) ^ kCrc.entry[(crc ^ bytes[i]) & 0xFF];
  return ~crc;
}

// zlib's Adler-32 of the image data. The sums are taken modulo 65521 once every 5552 bytes,
// the most before b could pass 32 bits.
uint32_t Adler32(const std::vector<uint8_t>& bytes) {
  constexpr uint32_t kBase = 65521;
  constexpr size_t kRun = 5552;
  uint32_t a = 1, b = 0;
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = std::min(bytes.size(), at + kRun);
    for (; at < end; ++at) {
      a += bytes[at];
      b += a;
    }
    a %= kBase;
    b %= kBase;
  }
  return b << 16 | a;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  Put32(out, uint32_t(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc32(&out[start], out.size() - start));
}

}  // namespace

std::string WritePng(std::FILE* f, const std::string& path, const RgbImage& image) {
  if (image.width <= 0 || image.height <= 0) {
    std::fclose(f);
    return "the screen shows nothing to save";
  }
  // Each row with filter type 0 in front.
  const size_t row = size_t(image.width) * 3;
  std::vector<uint8_t> raw;
  raw.reserve((row + 1) * size_t(image.height));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    const uint8_t* src = &image.rgb[size_t(y) * row];
    raw.insert(raw.end(), src, src + row);
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  for (size_t at = 0; at < raw.size() || at == 0;) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    const bool last = at + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(uint8_t(n));
    z.push_back(uint8_t(n >> 8));
    z.push_back(uint8_t(~n));
    z.push_back(uint8_t(~n >> 8));
    z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
    at += n;
    if (last) break;
  }
  Put32(z, Adler32(raw));

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  Put32(header, uint32_t(image.width));
  Put32(header, uint32_t(image.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  const bool written = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  if (std::fclose(f) != 0 || !written) return "cannot finish " + path + ": " + std::strerror(errno);
  return {};
}

}  // namespace host
