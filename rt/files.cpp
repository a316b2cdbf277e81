// The runtime's files by number, on DOS handles. Sequential input is read through a small
// buffer; everything written goes to DOS at once, so an error that ends the program loses
// nothing that was written before it.
#include <cstring>

#include "rt/runtime.h"

namespace rt {

namespace {
// Keeps up to 255 files in numbered slots and serves them with DOS calls through INT 21h. Open
// fills a slot once DOS has given a handle, operations on an open file find it through Get, and
// Close empties it. Names reach DOS through the scratch area and data through a transfer area,
// both in the program's data segment. DOS reports a failure in the carry flag, which becomes a
// RuntimeError except on closing and where a caller asks about a missing file.
constexpr uint16_t kTransferOffset = 0x1000;
// The transfer area spans offsets 0x1000 to 0x4FFF, clear of the names below 0x0400, and a full
// chunk still fits the 16-bit CX.
constexpr size_t kTransferSize = 0x4000;
constexpr size_t kReadBuffer = 512;
constexpr uint8_t kCtrlZ = 26;

// Two DOS errors, a bad path (3) and a bad drive (15), share one runtime error; unlisted codes
// count as device errors.
ErrorCode FromDos(uint16_t dos_error) {
  switch (dos_error) {
    case 2: return ErrorCode::kFileNotFound;
    case 3: return ErrorCode::kPathNotFound;
    case 4: return ErrorCode::kTooManyFiles;
    case 5: return ErrorCode::kPermissionDenied;
    case 6: return ErrorCode::kBadFileNumber;
    case 8: return ErrorCode::kOutOfMemory;
    case 15: return ErrorCode::kPathNotFound;
    default: return ErrorCode::kDeviceIo;
  }
}
}  // namespace

void Runtime::FailFromDos(uint16_t dos_error) { throw RuntimeError{FromDos(dos_error)}; }

// With `missing` given, error 2 sets the flag and returns 0, which is no handle to use, so the
// caller must test the flag first. Other errors throw either way, a missing directory (3)
// included.
uint16_t Runtime::DosOpen(const std::string& name, uint8_t access, bool* missing) {
  const pc::FarPtr p = Scratch(name);
  pc::Regs r;
  r.ax = uint16_t(0x3D00 | access);
  r.ds = p.seg;
  r.dx = p.off;
  machine_.Int(0x21, r);
  if (r.carry()) {
    if (missing && r.ax == 2) {
      *missing = true;
      return 0;
    }
    FailFromDos(r.ax);
  }
  return r.ax;
}

uint16_t Runtime::DosCreate(const std::string& name) {
  const pc::FarPtr p = Scratch(name);
  pc::Regs r;
  r.ax = 0x3C00;
  r.cx = 0x0020;
  r.ds = p.seg;
  r.dx = p.off;
  machine_.Int(0x21, r);
  if (r.carry()) FailFromDos(r.ax);
  return r.ax;
}

void Runtime::DosClose(uint16_t handle) {
  pc::Regs r;
  r.ax = 0x3E00;
  r.bx = handle;
  machine_.Int(0x21, r);
}

// Reads in chunks until n bytes are there or DOS delivers a short one, which marks the end of the
// file. For n = 20000 it asks for 16384 and then 3616 bytes. A result below n is no error here;
// callers decide what it means.
size_t Runtime::DosRead(uint16_t handle, uint8_t* dst, size_t n) {
  size_t done = 0;
  while (done < n) {
    const size_t chunk = std::min(n - done, kTransferSize);
    pc::Regs r;
    r.ax = 0x3F00;
    r.bx = handle;
    r.cx = uint16_t(chunk);
    r.ds = data_seg_;
    r.dx = kTransferOffset;
    machine_.Int(0x21, r);
    if (r.carry()) FailFromDos(r.ax);
    machine_.memory().Read(data_seg_, kTransferOffset, dst + done, r.ax);
    done += r.ax;
    if (r.ax < chunk) break;
  }
  return done;
}

void Runtime::DosWrite(uint16_t handle, const uint8_t* src, size_t n) {
  size_t done = 0;
  // With n = 0 no DOS call is made. That matters, because a DOS write of zero bytes cuts the file
  // off at the current position.
  while (done < n) {
    const size_t chunk = std::min(n - done, kTransferSize);
    machine_.memory().Write(data_seg_, kTransferOffset, src + done, chunk);
    pc::Regs r;
    r.ax = 0x4000;
    r.bx = handle;
    r.cx = uint16_t(chunk);
    r.ds = data_seg_;
    r.dx = kTransferOffset;
    machine_.Int(0x21, r);
    if (r.carry()) FailFromDos(r.ax);
    // DOS reports a full disk as a short count without carry; the bytes that did fit stay written.
    if (r.ax < chunk) throw RuntimeError{ErrorCode::kDiskFull};
    done += chunk;
  }
}

// Moves from the start (0), the current position (1) or the end (2) and returns the new absolute
// position, so whence 1 with pos 0 just asks where the file stands. The offset travels in CX:DX:
// 70000 becomes CX = 1, DX = 0x1170.
uint32_t Runtime::DosSeek(uint16_t handle, uint8_t whence, int32_t pos) {
  pc::Regs r;
  r.ax = uint16_t(0x4200 | whence);
  r.bx = handle;
  r.cx = uint16_t(uint32_t(pos) >> 16);
  r.dx = uint16_t(uint32_t(pos));
  machine_.Int(0x21, r);
  if (r.carry()) FailFromDos(r.ax);
  return (uint32_t(r.dx) << 16) | r.ax;
}

Runtime::File& Runtime::Get(int number) {
  // The range test must come before the index; slot 0 exists in the array but is never a valid
  // number.
  if (number < 1 || number > 255 || !files_[size_t(number)]) {
    throw RuntimeError{ErrorCode::kBadFileNumber};
  }
  return *files_[size_t(number)];
}

bool Runtime::IsOpen(int number) const {
  return number >= 1 && number <= 255 && files_[size_t(number)].has_value();
}

void Runtime::Open(const std::string& name, FileMode mode, int number, FileAccess access) {
  if (number < 1 || number > 255) throw RuntimeError{ErrorCode::kBadFileNumber};
  if (files_[size_t(number)]) throw RuntimeError{ErrorCode::kFileAlreadyOpen};
  if (name.empty()) throw RuntimeError{ErrorCode::kBadFileName};
  // The slot is filled only at the end, so an open that throws leaves the number free.
  File f;
  f.mode = mode;
  switch (mode) {
    case FileMode::kInput:
      f.handle = DosOpen(name, 0, nullptr);
      break;
    case FileMode::kOutput:
      f.handle = DosCreate(name);
      break;
    case FileMode::kAppend:
    case FileMode::kBinary: {
      if (mode == FileMode::kBinary && access == FileAccess::kRead) {
        f.handle = DosOpen(name, 0, nullptr);
        break;
      }
      bool missing = false;
      f.handle = DosOpen(name, 2, &missing);
      if (missing) {
        // Opening for binary or append makes the file when it is missing.
        const uint16_t h = DosCreate(name);
        DosClose(h);
        // No `missing` flag this time: a file that still cannot be found is an error.
        f.handle = DosOpen(name, 2, nullptr);
      }
      // DOS opens at position 0 and PrintFile does not seek, so appending depends on this move.
      if (mode == FileMode::kAppend) DosSeek(f.handle, 2, 0);
      break;
    }
  }
  files_[size_t(number)] = std::move(f);
}

void Runtime::Close(int number) {
  File& f = Get(number);
  // Copied first, because the reset destroys the File that f refers to.
  const uint16_t handle = f.handle;
  files_[size_t(number)].reset();
  DosClose(handle);
}

void Runtime::CloseAll() {
  for (int n = 1; n <= 255; ++n) {
    if (files_[size_t(n)]) Close(n);
  }
}

void Runtime::Kill(const std::string& name) {
  const pc::FarPtr p = Scratch(name);
  pc::Regs r;
  r.ax = 0x4100;
  r.ds = p.seg;
  r.dx = p.off;
  machine_.Int(0x21, r);
  if (r.carry()) FailFromDos(r.ax);
}

void Runtime::Name(const std::string& from, const std::string& to) {
  // Both names in the data segment at once: the old one in the scratch area, the new one
  // just behind it.
  if (from.size() >= 0x200 || to.size() >= 0x200) throw RuntimeError{ErrorCode::kBadFileName};
  const pc::FarPtr p = Scratch(from);
  // A name has at most 0x1FF characters, so the old one with its zero ends just below this offset.
  const uint16_t to_offset = 0x0200;
  const size_t n = std::min<size_t>(to.size(), 0x1FF);
  machine_.memory().Write(data_seg_, to_offset, to.data(), n);
  machine_.memory().Write8(data_seg_, uint16_t(to_offset + n), 0);
  pc::Regs r;
  r.ax = 0x5600;
  r.ds = p.seg;
  r.dx = p.off;
  r.es = data_seg_;
  r.di = to_offset;
  machine_.Int(0x21, r);
  if (r.carry()) FailFromDos(r.ax);
}

// Makes sure an unread byte is waiting and asks DOS only when the buffer is used up. Once a read
// gives nothing, at_end keeps later calls from asking again.
bool Runtime::Fill(File& f) {
  if (f.buffer_pos < f.buffer.size()) return true;
  if (f.at_end) return false;
  f.buffer.resize(kReadBuffer);
  const size_t got = DosRead(f.handle, f.buffer.data(), kReadBuffer);
  f.buffer.resize(got);
  f.buffer_pos = 0;
  if (got == 0) f.at_end = true;
  return got > 0;
}

// Returns the next byte as 0 to 255, or -1 at the end, without taking it; the caller advances
// buffer_pos.
int Runtime::PeekByte(File& f) {
  if (!Fill(f)) return -1;
  return f.buffer[f.buffer_pos];
}

bool Runtime::Eof(int number) {
  File& f = Get(number);
  if (f.mode == FileMode::kInput) {
    const int c = PeekByte(f);
    // Ctrl-Z ends a text file even with bytes behind it. It is never consumed, so later reads stop
    // there too.
    return c < 0 || c == kCtrlZ;
  }
  if (f.mode == FileMode::kBinary) {
    const uint32_t here = DosSeek(f.handle, 1, 0);
    const uint32_t end = DosSeek(f.handle, 2, 0);
    DosSeek(f.handle, 0, int32_t(here));
    return here >= end;
  }
  return true;
}

int32_t Runtime::Lof(int number) {
  File& f = Get(number);
  const uint32_t here = DosSeek(f.handle, 1, 0);
  const uint32_t end = DosSeek(f.handle, 2, 0);
  // Sequential input goes on reading from this position when its buffer runs out, so it must be
  // put back exactly.
  DosSeek(f.handle, 0, int32_t(here));
  return int32_t(end);
}

std::string Runtime::LineInput(int number) {
  File& f = Get(number);
  if (f.mode != FileMode::kInput) throw RuntimeError{ErrorCode::kBadFileMode};
  const int first = PeekByte(f);
  // Tells the end of the file from an empty line, which returns "". The file "AB\r\nC" gives "AB",
  // then "C", and a third call throws.
  if (first < 0 || first == kCtrlZ) throw RuntimeError{ErrorCode::kInputPastEnd};
  std::string line;
  for (;;) {
    const int c = PeekByte(f);
    if (c < 0 || c == kCtrlZ) break;
    ++f.buffer_pos;
    if (c == '\r') {
      // CR, LF and CR LF each end a line. If CR was the last byte in the buffer, this peek refills
      // it, so a split pair still counts as one line end.
      if (PeekByte(f) == '\n') ++f.buffer_pos;
      break;
    }
    if (c == '\n') break;
    line.push_back(char(c));
  }
  return line;
}

std::string Runtime::Input(int count, int number) {
  File& f = Get(number);
  if (f.mode == FileMode::kOutput || f.mode == FileMode::kAppend) {
    throw RuntimeError{ErrorCode::kBadFileMode};
  }
  std::string out;
  // Binary files bypass the buffer and take Ctrl-Z as plain data; sequential input below stops at
  // it.
  if (f.mode == FileMode::kBinary) {
    out.resize(size_t(std::max(count, 0)));
    const size_t got = DosRead(f.handle, reinterpret_cast<uint8_t*>(out.data()), out.size());
    if (got < out.size()) throw RuntimeError{ErrorCode::kInputPastEnd};
    return out;
  }
  for (int i = 0; i < count; ++i) {
    const int c = PeekByte(f);
    if (c < 0 || c == kCtrlZ) throw RuntimeError{ErrorCode::kInputPastEnd};
    ++f.buffer_pos;
    out.push_back(char(c));
  }
  return out;
}

void Runtime::PrintFile(int number, const std::string& text, bool line_end) {
  File& f = Get(number);
  if (f.mode == FileMode::kInput) throw RuntimeError{ErrorCode::kBadFileMode};
  std::string bytes = text;
  if (line_end) bytes += "\r\n";
  DosWrite(f.handle, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

float Runtime::GetSingle(int number, int32_t position) {
  File& f = Get(number);
  if (f.mode != FileMode::kBinary) throw RuntimeError{ErrorCode::kBadFileMode};
  if (position < 1) throw RuntimeError{ErrorCode::kIllegalCall};
  // Positions count from 1, DOS offsets from 0: position 5 reads bytes 4 to 7.
  DosSeek(f.handle, 0, position - 1);
  // A partial read keeps the zeros in the bytes it did not reach.
  uint8_t bytes[4] = {0, 0, 0, 0};
  // Reading past the end of a binary file gives zeros, not an error.
  DosRead(f.handle, bytes, 4);
  const uint32_t bits = uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) |
                        (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

void Runtime::PutSingle(int number, int32_t position, float value) {
  File& f = Get(number);
  if (f.mode != FileMode::kBinary) throw RuntimeError{ErrorCode::kBadFileMode};
  if (position < 1) throw RuntimeError{ErrorCode::kIllegalCall};
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  // Low byte first, as GetSingle puts them together: 1.0 is stored as 00 00 80 3F.
  const uint8_t bytes[4] = {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16),
                            uint8_t(bits >> 24)};
  DosSeek(f.handle, 0, position - 1);
  DosWrite(f.handle, bytes, 4);
}

}  // namespace rt
