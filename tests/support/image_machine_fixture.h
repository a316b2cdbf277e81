#pragma once
// A machine over a game directory of its own for the picture tests: picture files written
// into it, a data segment for names and the colour count, a work area from DOS, and the
// program's decoder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "image/decode_image.h"
#include "pc/machine.h"
#include "tests/support/dos_fixture.h"

namespace image_test {

class ImageMachine {
 public:
  ImageMachine() : machine_(pc::Machine::Create(test_machine::Headless(dir_.path()))) {
    data_ = Allocate(0x1000);
    work_ = Allocate(image::kWorkParagraphs);
    decoder_ = std::make_unique<image::PictureDecoder>(*machine_);
    machine_->vga().SetMode(0x13);
  }
  pc::Machine& m() { return *machine_; }
  image::PictureDecoder& decoder() { return *decoder_; }
  uint16_t data() const { return data_; }
  uint16_t work() const { return work_; }
  const dostest::TempDir& dir() const { return dir_; }

  uint16_t Allocate(uint16_t paragraphs) {
    pc::Regs r;
    r.ax = 0x4800;
    r.bx = paragraphs;
    machine_->Int(0x21, r);
    EXPECT_FALSE(r.carry()) << "no memory for " << paragraphs << " paragraphs";
    return r.ax;
  }
  // The largest block DOS could give now.
  uint16_t Largest() { return test_machine::LargestBlock(*machine_); }

  void Put(const std::string& rel, const std::vector<uint8_t>& bytes) {
    dostest::WriteFile(dir_ / rel, std::string(bytes.begin(), bytes.end()));
  }
  // The zero-terminated name at offset 0 of the data segment.
  static constexpr uint16_t kNameOfs = 0x0000;
  static constexpr uint16_t kCountOfs = 0x0200;
  static constexpr uint16_t kPaletteOfs = 0x0400;
  void Name(const std::string& name) {
    machine_->memory().Write(data_, kNameOfs, name.data(), name.size());
    machine_->memory().Write8(data_, uint16_t(kNameOfs + name.size()), 0);
  }

  // The arguments of the game's own call: mode 13h, whole screen, VGA DAC.
  image::DecodeArgs Args(const std::string& name) {
    Name(name);
    image::DecodeArgs a;
    a.WorkSeg = work_;
    a.NameSeg = data_;
    a.NameOfs = kNameOfs;
    a.ColorCount = kCountOfs;
    return a;
  }
  int16_t Decode(const image::DecodeArgs& a) { return decoder_->DecodeImage(data_, a); }
  int16_t ColorCount() { return int16_t(machine_->memory().Read16(data_, kCountOfs)); }

  // Mode 13h's screen byte at (x, y).
  uint8_t Pixel(int x, int y) { return machine_->memory().raw()[0xA0000 + y * 320 + x]; }

  // Whether the video BIOS passes INT 10h AH=10h (the palette functions) to the VGA.
  bool BiosSetsPalette() {
    pc::Regs r;
    r.ax = 0x1010;
    r.bx = 250;
    r.dx = 0x0100;
    r.cx = 0x0203;
    machine_->Int(0x10, r);
    const uint8_t* c = machine_->vga().dac(250);
    const bool routed = c[0] == 1 && c[1] == 2 && c[2] == 3;
    machine_->vga().SetDac(250, 0, 0, 0);
    return routed;
  }

 private:
  dostest::TempDir dir_;
  std::unique_ptr<pc::Machine> machine_;
  uint16_t data_ = 0;
  uint16_t work_ = 0;
  std::unique_ptr<image::PictureDecoder> decoder_;
};

}  // namespace image_test
