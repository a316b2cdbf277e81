// The headless sound capture: a 16-bit mono WAV file.
#include "host/wav.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace host {

namespace {

// Records 16-bit mono samples behind a 44-byte header whose two size fields are settled last.
// Create writes the header for an empty recording, Write appends samples, and Finish derives the
// sizes from the file's length and patches them in. No sample count is kept in the object, so
// Finish must run after the last Write and before the destructor closes the descriptor.
constexpr size_t kHeaderBytes = 44;

void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

// A write may take only part of the data, so the loop goes on from where it stopped, and one
// interrupted by a signal is tried again.
bool WriteAll(int fd, const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  while (n > 0) {
    const ssize_t w = write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= size_t(w);
  }
  return true;
}

}  // namespace

std::unique_ptr<WavWriter> WavWriter::Create(const std::string& path, uint32_t rate_hz,
                                             std::string* error) {
  // With O_APPEND each write lands at the file's current end, wherever other writers have moved
  // it.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  uint8_t h[kHeaderBytes] = {};
  std::memcpy(h, "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 while there are no samples.
  Put32(h + 4, uint32_t(kHeaderBytes - 8));
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);  // PCM
  Put16(h + 22, 1);  // mono
  Put32(h + 24, rate_hz);
  // Bytes per second, at two bytes a frame: 44100 Hz gives 88200.
  Put32(h + 28, rate_hz * 2);
  Put16(h + 32, 2);
  Put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, 0);
  if (!WriteAll(fd, h, sizeof h)) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<WavWriter>(new WavWriter(fd, path));
}

WavWriter::~WavWriter() {
  if (fd_ >= 0) close(fd_);
}

void WavWriter::Write(const int16_t* samples, size_t frames) {
  if (failed_ || fd_ < 0) return;
  // The file is little-endian, like this machine's samples.
  if (!WriteAll(fd_, samples, frames * sizeof(int16_t))) {
    std::fprintf(stderr, "orvane: cannot write %s: %s; the recording stops\n", path_.c_str(),
                 std::strerror(errno));
    // Later calls return at once, so the message appears once per writer.
    failed_ = true;
  }
}

std::string WavWriter::Finish() {
  struct stat st {};
  if (fstat(fd_, &st) != 0) return "cannot finish " + path_ + ": " + std::strerror(errno);
  const uint64_t size = uint64_t(st.st_size);
  // The cap keeps data + 36 within 32 bits. A file of 1044 bytes gives 1000 here and 1036 for the
  // RIFF size.
  const uint32_t data = uint32_t(std::min<uint64_t>(size - kHeaderBytes, 0xFFFFFFFFu - 36));
  uint8_t riff[4], len[4];
  Put32(riff, data + 36);
  Put32(len, data);
  // The header's sizes are rewritten in place; appending does not move them.
  const int fd = open(path_.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return "cannot finish " + path_ + ": " + std::strerror(errno);
  // This needs the second descriptor: on Linux, pwrite through one opened with O_APPEND adds at
  // the end and ignores the offset.
  const bool ok = pwrite(fd, riff, 4, 4) == 4 && pwrite(fd, len, 4, 40) == 4;
  const bool closed = close(fd) == 0;
  if (!ok || !closed) return "cannot finish " + path_ + ": " + std::strerror(errno);
  return {};
}

}  // namespace host
