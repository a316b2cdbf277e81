#pragma once
// The headless sound capture: a 16-bit mono WAV file. The headless host creates it with a
// header whose sizes are still open; every program of the machine hands it the stretch of
// sound it renders (the stream position is the machine's, so the stretches follow each
// other); at power-off the host writes the final sizes into the header.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace host {

class WavWriter {
 public:
  // A new file at `rate_hz`.
  static std::unique_ptr<WavWriter> Create(const std::string& path, uint32_t rate_hz,
                                           std::string* error);
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Appends samples at once.
  void Write(const int16_t* samples, size_t frames);
  // Writes the sizes into the header. Returns an empty string, or what went wrong.
  std::string Finish();

 private:
  WavWriter(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::string path_;
  bool failed_ = false;
};

}  // namespace host
