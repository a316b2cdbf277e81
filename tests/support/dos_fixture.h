#pragma once
// A machine over a game directory of its own, for the DOS tests: a temporary directory that
// goes away with the test, and INT 21h calls with names and buffers in a scratch block.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "pc/machine.h"
#include "tests/support/machine_fixture.h"

namespace dostest {

class TempDir {
 public:
  TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "orvane-dos-XXXXXX").string();
    if (mkdtemp(templ.data()) != nullptr) path_ = templ;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

 private:
  std::string path_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

inline pc::MachineOptions WithLanguage(pc::MachineOptions o, const std::string& language) {
  std::snprintf(o.language, sizeof o.language, "%s", language.c_str());
  return o;
}

// A machine and a scratch block of 64 KiB: names at offset 0, buffers from 1000h. With a
// language, the edition's folder lang/LANGUAGE of the game directory lies over its data.
class DosMachine {
 public:
  explicit DosMachine(const std::string& game_dir, const std::string& write_dir = "",
                      const std::string& language = "")
      : machine_(pc::Machine::Create(WithLanguage(test_machine::Headless(game_dir, write_dir),
                                                  language))) {
    pc::Regs r;
    r.ax = 0x4800;
    r.bx = 0x1000;
    machine_->Int(0x21, r);
    scratch_ = r.ax;
  }
  pc::Machine& m() { return *machine_; }
  uint16_t scratch() const { return scratch_; }
  static constexpr uint16_t kBuffer = 0x1000;

  pc::Regs Int21(pc::Regs r) {
    machine_->Int(0x21, r);
    return r;
  }
  // Writes a zero-terminated string into the scratch block at `off`.
  pc::FarPtr Str(const std::string& s, uint16_t off = 0) {
    machine_->memory().Write(scratch_, off, s.data(), s.size());
    machine_->memory().Write8(scratch_, uint16_t(off + s.size()), 0);
    return {scratch_, off};
  }
  // A call with DS:DX = name.
  pc::Regs WithName(uint16_t ax, const std::string& name, uint16_t cx = 0) {
    const pc::FarPtr p = Str(name);
    pc::Regs r;
    r.ax = ax;
    r.cx = cx;
    r.ds = p.seg;
    r.dx = p.off;
    return Int21(r);
  }
  pc::Regs Open(const std::string& name, uint8_t access = 0) {
    return WithName(uint16_t(0x3D00 | access), name);
  }
  pc::Regs Create(const std::string& name, uint16_t attributes = 0x20) {
    return WithName(0x3C00, name, attributes);
  }
  pc::Regs Close(uint16_t handle) {
    pc::Regs r;
    r.ax = 0x3E00;
    r.bx = handle;
    return Int21(r);
  }
  // A read (3Fh) or a write (40h) of n bytes of the handle, through the scratch buffer.
  pc::Regs Transfer(uint8_t function, uint16_t handle, uint16_t n) {
    pc::Regs r;
    r.ax = uint16_t(function << 8);
    r.bx = handle;
    r.cx = n;
    r.ds = scratch_;
    r.dx = kBuffer;
    return Int21(r);
  }
  pc::Regs Write(uint16_t handle, const std::string& bytes) {
    machine_->memory().Write(scratch_, kBuffer, bytes.data(), bytes.size());
    return Transfer(0x40, handle, uint16_t(bytes.size()));
  }
  // Reads up to n bytes; the bytes read land in *out.
  pc::Regs Read(uint16_t handle, uint16_t n, std::string* out = nullptr) {
    const pc::Regs r = Transfer(0x3F, handle, n);
    if (out && !r.carry()) {
      out->assign(r.ax, '\0');
      machine_->memory().Read(scratch_, kBuffer, out->data(), r.ax);
    }
    return r;
  }
  // Opens `name` for reading and returns its first 100 bytes, or "error N".
  std::string Contents(const std::string& name) {
    pc::Regs r = Open(name, 0);
    if (r.carry()) return "error " + std::to_string(r.ax);
    std::string bytes;
    Read(r.ax, 100, &bytes);
    Close(r.ax);
    return bytes;
  }
  pc::Regs Seek(uint16_t handle, uint8_t whence, int32_t offset) {
    pc::Regs r;
    r.ax = uint16_t(0x4200 | whence);
    r.bx = handle;
    r.cx = uint16_t(uint32_t(offset) >> 16);
    r.dx = uint16_t(uint32_t(offset));
    return Int21(r);
  }

 private:
  std::unique_ptr<pc::Machine> machine_;
  uint16_t scratch_ = 0;
};

}  // namespace dostest
