// DOSCALL: the register-block DOS call and the services built on it.
#include "sound/doscall.h"

#include <cstring>

namespace sound {

DosCall::~DosCall() {
  if (!name_area_) return;
  try {
    DosFree(name_area_);
  } catch (...) {
    // The machine was switched off: DOS takes the program's blocks back anyway.
  }
}

void DosCall::DosInt21(const DosRegs& in, DosRegs& out) {
  // DOS reads no flags on the way in.
  out = in;
  out.flags = 0;
  machine_.Int(0x21, out);
}

uint16_t DosCall::DosAlloc(uint16_t& paragraphs) {
  DosRegs in, out;
  in.ax = 0x4800;
  in.bx = paragraphs;
  DosInt21(in, out);
  return out.carry() ? 0 : out.ax;
}

void DosCall::DosFree(uint16_t& segment) {
  DosRegs in, out;
  in.ax = 0x4900;
  in.es = segment;
  DosInt21(in, out);
}

bool DosCall::PlaceName(std::string& name, DosRegs& in) {
  name.push_back('\0');
  if (!name_area_) {
    uint16_t paragraphs = kNameAreaParagraphs;
    name_area_ = DosAlloc(paragraphs);
    if (!name_area_) return false;
  }
  // DOS reads the name up to its first 0; what the caller's string holds after that stays
  // here.
  const size_t n = std::strlen(name.c_str()) + 1;
  if (n > size_t(kNameAreaParagraphs) * 16) return false;
  machine_.memory().Write(name_area_, 0, name.c_str(), n);
  in.ds = name_area_;
  in.dx = 0;
  return true;
}

uint16_t DosCall::DosOpen(std::string& name) {
  DosRegs in, out;
  if (!PlaceName(name, in)) return 0;
  in.ax = 0x3D00;
  DosInt21(in, out);
  return out.carry() ? 0 : out.ax;
}

uint16_t DosCall::DosCreate(std::string& name) {
  DosRegs in, out;
  if (!PlaceName(name, in)) return 0;
  in.ax = 0x3C00;
  in.cx = 0x20;
  DosInt21(in, out);
  return out.carry() ? 0 : out.ax;
}

void DosCall::DosClose(uint16_t& handle) {
  DosRegs in, out;
  in.ax = 0x3E00;
  in.bx = handle;
  DosInt21(in, out);
}

int16_t DosCall::TransferFar(uint8_t function, uint16_t& handle, uint16_t& offset,
                             uint16_t& segment, uint32_t& count) {
  bool failed = false;
  while (count != 0) {
    // With the offset below 16 a chunk of 16384 bytes cannot run past the segment's end.
    segment = NormSeg(segment, offset);
    offset = NormOfs(offset);
    const uint16_t chunk = count > kChunk ? kChunk : uint16_t(count);
    DosRegs in, out;
    in.ax = uint16_t(function << 8);
    in.bx = handle;
    in.cx = chunk;
    in.ds = segment;
    in.dx = offset;
    DosInt21(in, out);
    if (out.carry() || out.ax != chunk) {
      count = 0;
      failed = true;
    } else {
      offset = uint16_t(offset + out.ax);
      count -= out.ax;
    }
  }
  return failed ? 0 : 1;
}

int16_t DosCall::DosReadFar(uint16_t& handle, uint16_t& offset, uint16_t& segment,
                            uint32_t& count) {
  return TransferFar(0x3F, handle, offset, segment, count);
}

int16_t DosCall::DosWriteFar(uint16_t& handle, uint16_t& offset, uint16_t& segment,
                             uint32_t& count) {
  return TransferFar(0x40, handle, offset, segment, count);
}

int16_t DosCall::DosFileExists(std::string& name) {
  DosRegs in, out;
  if (!PlaceName(name, in)) return 0;
  in.ax = 0x4E00;
  in.cx = 0x20;
  DosInt21(in, out);
  return out.carry() ? 0 : 1;
}

uint32_t DosCall::DosFileSize(uint16_t handle) {
  DosRegs in, out;
  in.ax = 0x4202;
  in.bx = handle;
  DosInt21(in, out);
  if (out.carry()) return 0;
  const uint32_t size = uint32_t(out.dx) << 16 | out.ax;
  DosRegs back_in, back_out;
  back_in.ax = 0x4200;
  back_in.bx = handle;
  DosInt21(back_in, back_out);
  return size;
}

void DosCall::PrintLine(const std::string& text) {
  // A name that went through DosOpen carries its 0; the line ends there.
  for (char c : text.substr(0, text.find('\0')) + "\r\n") {
    DosRegs in, out;
    in.ax = 0x0200;
    in.dx = uint8_t(c);
    DosInt21(in, out);
  }
}

}  // namespace sound
