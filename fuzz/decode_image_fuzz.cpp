// libFuzzer target: DecodeImage over the machine. The first 12 bytes of an input choose the
// call's settings (screen layout, palette hardware, window, offsets, palette flags); the rest
// is the picture file, read through the machine's DOS from a game directory of its own.
//
// After every call: the result is 0 or -1 with an error code the decoder can give, the
// critical-error vector is back, and nothing behind the work area's 31526 bytes was touched.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "image/decode_image.h"
#include "pc/machine.h"

namespace {

struct World {
  std::string dir;
  std::unique_ptr<pc::Machine> machine;
  std::unique_ptr<image::PictureDecoder> decoder;
  uint16_t data = 0;
  uint16_t work = 0;
  uint16_t guard = 0;  // the block right behind the work area
};

uint16_t Allocate(pc::Machine& m, uint16_t paragraphs) {
  pc::Regs r;
  r.ax = 0x4800;
  r.bx = paragraphs;
  m.Int(0x21, r);
  if (r.carry()) std::abort();
  return r.ax;
}

World& TheWorld() {
  static World* w = [] {
    auto* world = new World;
    char templ[] = "/tmp/orvane-fuzz-XXXXXX";
    if (!mkdtemp(templ)) std::abort();
    world->dir = templ;
    std::filesystem::create_directories(world->dir + "/DATEN00");
    pc::MachineOptions o;
    o.headless = true;
    std::snprintf(o.game_dir, sizeof o.game_dir, "%s", world->dir.c_str());
    world->machine = pc::Machine::Create(o);
    if (!world->machine) std::abort();
    world->data = Allocate(*world->machine, 0x100);
    world->work = Allocate(*world->machine, image::kWorkParagraphs);
    world->decoder = std::make_unique<image::PictureDecoder>(*world->machine);
    const char name[] = "DATEN00\\F.KAV";
    world->machine->memory().Write(world->data, 0, name, sizeof name);
    return world;
  }();
  return *w;
}

bool Known(int16_t e) {
  return (e >= -7 && e <= 99) || (e >= 100 && e < 400);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& w = TheWorld();
  pc::Machine& m = *w.machine;
  uint8_t knobs[12] = {};
  const size_t k = size < sizeof knobs ? size : sizeof knobs;
  std::memcpy(knobs, data, k);
  {
    std::ofstream(w.dir + "/DATEN00/F.KAV", std::ios::binary)
        .write(reinterpret_cast<const char*>(data + k), std::streamsize(size - k));
  }

  image::DecodeArgs a;
  a.WorkSeg = w.work;
  a.NameSeg = w.data;
  a.NameOfs = 0;
  a.ScrType = knobs[0] % 4;  // 3 is a parameter error
  a.AdapterType = knobs[1] % 3;
  a.KeepPalette = knobs[1] & 0x80;
  a.PalSeg = (knobs[1] & 0x40) ? w.data : 0;
  a.PalOfs = 0x20;
  a.ColorCount = 0x10;
  const bool planar16 = a.ScrType == 0;
  m.vga().SetMode(planar16 ? 0x12 : 0x13);
  if (a.ScrType == 2) {
    m.Out(0x3C4, 4);
    m.Out(0x3C5, 0x06);
  }
  a.BytesPerRow = planar16 ? 80 : (a.ScrType == 2 ? 80 : 320);
  a.MaxX = planar16 ? 639 : 319;
  a.MaxY = planar16 ? 479 : 199;
  a.WinX1 = int16_t(int8_t(knobs[2]) * 3);
  a.WinY1 = int16_t(int8_t(knobs[3]) * 2);
  a.WinX2 = int16_t(a.MaxX - int8_t(knobs[4]) * 3);
  a.WinY2 = int16_t(a.MaxY - int8_t(knobs[5]) * 2);
  a.XOffset = int16_t(knobs[6] | knobs[7] << 8);
  a.YOffset = int16_t(knobs[8] | knobs[9] << 8);
  if ((knobs[10] & 1) == 0) {  // mostly offsets near the screen
    a.XOffset = int16_t(a.XOffset % 700);
    a.YOffset = int16_t(a.YOffset % 500);
  }
  if (knobs[11] != 0 && knobs[11] < 0x0D) m.dos().FailNextDiskAccess(knobs[11]);

  const uint32_t tail = pc::Linear(w.work, 0) + image::kWorkUsedBytes;
  uint8_t* raw = m.memory().raw();
  std::memset(raw + tail, 0xC7, image::kWorkParagraphs * 16u - image::kWorkUsedBytes);
  const pc::FarPtr vector = m.memory().ReadVector(0x24);

  const int16_t result = w.decoder->DecodeImage(w.data, a);
  const int16_t error = w.decoder->ImageError();
  if (result != 0 && result != -1) std::abort();
  if (result == 0 && error != 0) std::abort();
  if (!Known(error)) std::abort();
  if (!(m.memory().ReadVector(0x24) == vector)) std::abort();
  for (uint32_t i = 0; i < image::kWorkParagraphs * 16u - image::kWorkUsedBytes; ++i)
    if (raw[tail + i] != 0xC7) std::abort();
  // An injected fault that no disk access met must not reach the next input: spend it.
  pc::Regs spend;
  spend.ax = 0x4300;
  spend.ds = w.data;
  spend.dx = 0;
  m.Int(0x21, spend);
  return 0;
}
