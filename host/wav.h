#pragma once
// The headless sound capture: a 16-bit mono WAV file. The machine's owner creates it with a
// header whose sizes are still open; every process of the machine appends the stretch of
// sound it renders (the stream position is the machine's, so the stretches follow each
// other); at power-off the owner writes the final sizes into the header.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace host {

class WavWriter {
 public:
  // The owner: a new file at `rate_hz`.
  static std::unique_ptr<WavWriter> Create(const std::string& path, uint32_t rate_hz,
                                           std::string* error);
  // A child program: the owner's file, appended to.
  static std::unique_ptr<WavWriter> Append(const std::string& path, std::string* error);
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Appends samples at once (no buffer: another process may append next).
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
