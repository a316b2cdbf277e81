// DecodeImage on the machine: the work area, the critical-error vector, DOS errors, the
// parameter checks, the window, the palette and its copies, and the three screen layouts
// checked in video memory and in the VGA's planes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "image/decode_image.h"
#include "tests/support/image_gif.h"
#include "tests/support/image_kav_builder.h"
#include "tests/support/image_machine_fixture.h"

namespace {

using image_test::ImageMachine;

std::vector<std::array<uint8_t, 3>> TestPalette(int entries) {
  std::vector<std::array<uint8_t, 3>> pal(static_cast<size_t>(entries));
  for (int i = 0; i < entries; ++i)
    pal[size_t(i)] = {uint8_t(i * 37 + 3), uint8_t(255 - i * 11), uint8_t(i * 5 + 0xC0)};
  return pal;
}

// A w x h picture of `bits` bits a pixel, pixel (x, y) = f(x, y), giflib-encoded.
std::vector<uint8_t> Picture(int w, int h, int bits, bool laced,
                             const std::function<int(int, int)>& f) {
  std::vector<uint8_t> px(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[size_t(y * w + x)] = uint8_t(f(x, y) & ((1 << bits) - 1));
  return image_test::AsKav(image_test::GifEncode(w, h, px, TestPalette(1 << bits), bits, laced));
}

int Value(int x, int y) { return (x * 7 + y * 13) & 0xFF; }

class ImageMachineTest : public testing::Test {
 protected:
  ImageMachineTest() {
    pc_.Put("DATEN00/Daten001.kav", Picture(320, 200, 8, false, Value));
    pc_.Put("DATEN00/Small.kav", Picture(40, 30, 8, false, Value));
  }
  ImageMachine pc_;
};

// Guards the work area: every call clears its first 31526 bytes and touches nothing behind.
TEST_F(ImageMachineTest, WorkAreaClearedAndBounded) {
  auto& mem = pc_.m().memory();
  mem.Fill(pc_.work(), 0, 0x5A, image::kWorkParagraphs * 16);
  auto a = pc_.Args("DATEN00\\NoSuch.kav");
  ASSERT_EQ(pc_.Decode(a), -1);
  for (uint32_t i = 0; i < image::kWorkUsedBytes; ++i)
    ASSERT_EQ(mem.Read8(pc_.work(), uint16_t(i)), 0) << i;
  for (uint32_t i = image::kWorkUsedBytes; i < image::kWorkParagraphs * 16u; ++i)
    ASSERT_EQ(mem.Read8(pc_.work(), uint16_t(i)), 0x5A) << i;
}

// Guards the INT 24h vector: the decoder's own during the call (a critical error reaches it
// and reports its code), restored on every path.
TEST_F(ImageMachineTest, CriticalErrorVectorIsTheDecodersOnlyDuringTheCall) {
  auto& mem = pc_.m().memory();
  const pc::FarPtr before = mem.ReadVector(0x24);
  pc_.Put("DATEN00/Bad.kav", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0});
  struct Case {
    const char* name;
    uint16_t scr_type;
    int16_t win_x1;
    int16_t result;
  } cases[] = {{"DATEN00\\Daten001.kav", 1, 0, 0},
               {"DATEN00\\NoSuch.kav", 1, 0, 102},
               {"DATEN00\\Bad.kav", 1, 0, -3},
               {"DATEN00\\Daten001.kav", 7, 0, -6},
               {"DATEN00\\NoSuch.kav", 1, 400, 0}};
  for (const Case& c : cases) {
    auto a = pc_.Args(c.name);
    a.ScrType = c.scr_type;
    a.WinX1 = c.win_x1;
    a.WinX2 = c.win_x1 == 0 ? 319 : 500;
    pc_.Decode(a);
    EXPECT_EQ(pc_.decoder().ImageError(), c.result) << c.name;
    EXPECT_EQ(mem.ReadVector(0x24), before) << c.name;
  }
  for (uint8_t code : {uint8_t(0x02), uint8_t(0x0C), uint8_t(0x00)}) {
    pc_.m().dos().FailNextDiskAccess(code);
    auto a = pc_.Args("DATEN00\\Daten001.kav");
    EXPECT_EQ(pc_.Decode(a), -1);
    EXPECT_EQ(pc_.decoder().ImageError(), code) << "critical error " << int(code);
    EXPECT_EQ(mem.ReadVector(0x24), before);
  }
}

// Guards the DOS error codes: 100 + the extended error, and the file closed after errors.
TEST_F(ImageMachineTest, DosErrors) {
  struct Case {
    const char* name;
    int16_t error;
  } cases[] = {{"DATEN00\\NoSuch.kav", 102}, {"DATEN99\\Daten001.kav", 103},
               {"DATEN00\\Daten001.kav", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(pc_.Decode(pc_.Args(c.name)), c.error == 0 ? 0 : -1) << c.name;
    EXPECT_EQ(pc_.decoder().ImageError(), c.error) << c.name;
  }
  // Twenty failing pictures would run out of handles if one stayed open.
  pc_.Put("DATEN00/Cut.kav", std::vector<uint8_t>(20, 'K'));
  for (int i = 0; i < 40; ++i) pc_.Decode(pc_.Args("DATEN00\\Cut.kav"));
  EXPECT_EQ(pc_.Decode(pc_.Args("DATEN00\\Daten001.kav")), 0);
}

// Guards the parameter checks: ScrType and AdapterType as unsigned numbers, EGA registers only
// for 16 colours, the colour count against the mode; all before the file is opened.
TEST_F(ImageMachineTest, ParameterErrors) {
  pc_.Put("DATEN00/Colors32.kav", Picture(8, 8, 5, false, Value));
  struct Case {
    const char* name;
    uint16_t scr_type;
    uint16_t adapter;
    int16_t error;
  } cases[] = {{"DATEN00\\NoSuch.kav", 3, 1, -6},      {"DATEN00\\NoSuch.kav", 0xFFFF, 1, -6},
               {"DATEN00\\NoSuch.kav", 1, 2, -7},      {"DATEN00\\NoSuch.kav", 1, 0, -7},
               {"DATEN00\\NoSuch.kav", 2, 0, -7},      {"DATEN00\\Colors32.kav", 0, 0, -4},
               {"DATEN00\\Colors32.kav", 0, 1, -4},    {"DATEN00\\Colors32.kav", 2, 1, 0}};
  for (const Case& c : cases) {
    pc_.m().vga().SetMode(c.scr_type == 0 ? 0x12 : 0x13);
    auto a = pc_.Args(c.name);
    a.ScrType = c.scr_type;
    a.AdapterType = c.adapter;
    a.BytesPerRow = c.scr_type == 0 ? 80 : 320;
    pc_.Decode(a);
    EXPECT_EQ(pc_.decoder().ImageError(), c.error)
        << c.name << " ScrType " << c.scr_type << " AdapterType " << c.adapter;
  }
}

// Guards the window: wholly off the screen is success without opening the file; corners in
// either order give the same screen.
TEST_F(ImageMachineTest, WindowOffTheScreenAndCornersInEitherOrder) {
  const int16_t off[][4] = {{-20, 0, -1, 199}, {320, 0, 400, 199}, {0, -50, 319, -1},
                            {0, 200, 319, 260}};
  for (const auto& w : off) {
    auto a = pc_.Args("DATEN00\\NoSuch.kav");
    a.WinX1 = w[0];
    a.WinY1 = w[1];
    a.WinX2 = w[2];
    a.WinY2 = w[3];
    EXPECT_EQ(pc_.Decode(a), 0);
    EXPECT_EQ(pc_.decoder().ImageError(), 0);
  }
  std::vector<uint8_t> first;
  const int16_t corners[][4] = {{30, 20, 90, 60}, {90, 60, 30, 20}, {30, 60, 90, 20},
                                {90, 20, 30, 60}};
  for (const auto& c : corners) {
    pc_.m().vga().SetMode(0x13);
    auto a = pc_.Args("DATEN00\\Daten001.kav");
    a.WinX1 = c[0];
    a.WinY1 = c[1];
    a.WinX2 = c[2];
    a.WinY2 = c[3];
    ASSERT_EQ(pc_.Decode(a), 0);
    std::vector<uint8_t> screen(pc_.m().memory().raw() + 0xA0000,
                                pc_.m().memory().raw() + 0xA0000 + 64000);
    if (first.empty()) first = screen;
    EXPECT_EQ(screen, first);
  }
  EXPECT_EQ(first[20 * 320 + 30], Value(30, 20));
  EXPECT_EQ(first[60 * 320 + 90], Value(90, 60));
  EXPECT_EQ(first[19 * 320 + 30], 0);
  EXPECT_EQ(first[60 * 320 + 91], 0);
}

// Guards the linear layout: rows at row x BytesPerRow + PageOffset, offsets moving the picture.
TEST_F(ImageMachineTest, LinearLayoutWithPageOffsetAndOffsets) {
  auto a = pc_.Args("DATEN00\\Small.kav");
  a.MaxX = 159;
  a.MaxY = 99;
  a.WinX2 = 159;
  a.WinY2 = 99;
  a.BytesPerRow = 160;
  a.PageOffset = 32000;
  a.XOffset = 130;  // 40 wide from column 130: cut at 159
  a.YOffset = -10;  // rows 10.. of the picture at the top
  ASSERT_EQ(pc_.Decode(a), 0);
  const uint8_t* vram = pc_.m().memory().raw() + 0xA0000;
  for (int y = 0; y < 20; ++y)
    for (int x = 130; x < 160; ++x)
      ASSERT_EQ(vram[32000 + y * 160 + x], Value(x - 130, y + 10)) << x << "," << y;
  EXPECT_EQ(vram[32000 + 20 * 160 + 130], 0);  // the picture has 30 rows
  EXPECT_EQ(vram[32000 + 0 * 160 + 129], 0);
  EXPECT_EQ(vram[31999], 0);
}

// Guards the palette: the colour count through ColorCount, the 8-bit copy to PalSeg:PalOfs,
// the DAC loaded with 6-bit values unless KeepPalette, nothing loaded without a table.
TEST_F(ImageMachineTest, PaletteCountCopyAndKeep) {
  ASSERT_TRUE(pc_.BiosSetsPalette()) << "the video BIOS passes AH=10h to the VGA";
  const auto pal = TestPalette(256);
  for (uint16_t keep : {uint16_t(0), uint16_t(1)}) {
    for (int i = 0; i < 256; ++i) pc_.m().vga().SetDac(uint8_t(i), 9, 9, 9);
    auto a = pc_.Args("DATEN00\\Daten001.kav");
    a.KeepPalette = keep;
    a.PalSeg = pc_.data();
    a.PalOfs = ImageMachine::kPaletteOfs;
    ASSERT_EQ(pc_.Decode(a), 0);
    EXPECT_EQ(pc_.ColorCount(), 256);
    for (int i = 0; i < 256; ++i) {
      for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(pc_.m().memory().Read8(pc_.data(), uint16_t(ImageMachine::kPaletteOfs + 3 * i + c)),
                  pal[size_t(i)][size_t(c)]);
        if (keep) ASSERT_EQ(pc_.m().vga().dac(uint8_t(i))[c], 9) << i;
        else ASSERT_EQ(pc_.m().vga().dac(uint8_t(i))[c], pal[size_t(i)][size_t(c)] >> 2) << i;
      }
    }
  }
  image_test::KavRecipe no_table;
  no_table.global_table = false;
  no_table.k = 7;
  no_table.min_code_size = 8;
  no_table.width = 2;
  no_table.height = 1;
  no_table.codes = {256, 5, 6, 257};
  pc_.Put("DATEN00/NoTable.kav", image_test::BuildKav(no_table).bytes);
  for (int i = 0; i < 256; ++i) pc_.m().vga().SetDac(uint8_t(i), 9, 9, 9);
  auto a = pc_.Args("DATEN00\\NoTable.kav");
  a.PalSeg = pc_.data();
  a.PalOfs = ImageMachine::kPaletteOfs;
  pc_.m().memory().Fill(pc_.data(), ImageMachine::kPaletteOfs, 0x77, 768);
  ASSERT_EQ(pc_.Decode(a), 0);
  EXPECT_EQ(pc_.ColorCount(), -256);
  EXPECT_EQ(pc_.m().vga().dac(5)[0], 9);
  EXPECT_EQ(pc_.m().memory().Read8(pc_.data(), ImageMachine::kPaletteOfs), 0x77);
  EXPECT_EQ(pc_.Pixel(0, 0), 5);
}

// Guards the EGA palette registers: the top two bits of each component, 16 entries.
TEST_F(ImageMachineTest, EgaPaletteRegisters) {
  ASSERT_TRUE(pc_.BiosSetsPalette()) << "the video BIOS passes AH=10h to the VGA";
  pc_.Put("DATEN00/Ega.kav", Picture(16, 2, 4, false, Value));
  pc_.m().vga().SetMode(0x12);
  auto a = pc_.Args("DATEN00\\Ega.kav");
  a.ScrType = 0;
  a.AdapterType = 0;
  a.BytesPerRow = 80;
  a.MaxX = 639;
  a.MaxY = 479;
  a.WinX2 = 639;
  a.WinY2 = 479;
  ASSERT_EQ(pc_.Decode(a), 0);
  const auto pal = TestPalette(16);
  for (int i = 0; i < 16; ++i) {
    const auto& c = pal[size_t(i)];
    const int want = (c[0] & 0x80 ? 0x04 : 0) | (c[0] & 0x40 ? 0x20 : 0) |
                     (c[1] & 0x80 ? 0x02 : 0) | (c[1] & 0x40 ? 0x10 : 0) |
                     (c[2] & 0x80 ? 0x01 : 0) | (c[2] & 0x40 ? 0x08 : 0);
    EXPECT_EQ(pc_.m().vga().palette_register(uint8_t(i)), want) << i;
  }
}

// Guards the unchained layout: each plane gets every fourth pixel of a row, from the plane of
// the first column on; checked in the planes themselves.
TEST_F(ImageMachineTest, UnchainedLayoutInThePlanes) {
  pc_.m().Out(0x3C4, 4);
  pc_.m().Out(0x3C5, 0x06);  // chain-4 off
  ASSERT_TRUE(pc_.m().vga().Planar());
  for (int16_t first : {int16_t(0), int16_t(1), int16_t(2), int16_t(3), int16_t(5)}) {
    for (int p = 0; p < 4; ++p)
      std::memset(pc_.m().vga().plane(p), 0xEE, 65536);
    auto a = pc_.Args("DATEN00\\Small.kav");
    a.ScrType = 2;
    a.BytesPerRow = 80;
    a.WinX1 = first;
    a.WinX2 = int16_t(first + 30);
    a.XOffset = first;
    ASSERT_EQ(pc_.Decode(a), 0);
    pc_.m().Out(0x3C4, 2);  // the map mask stays at the last plane written
    EXPECT_EQ(pc_.m().In(0x3C5), 1 << ((first + 3) & 3));
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 320; ++x) {
        const uint8_t got = pc_.m().vga().plane(x & 3)[y * 80 + x / 4];
        const bool inside = x >= first && x <= first + 30;
        ASSERT_EQ(got, inside ? Value(x - first, y) : 0xEE) << "first " << first << " at " << x << "," << y;
      }
    }
  }
}

// Guards the 16-colour layout: edges read-modify-write through the latches (the neighbours in
// the same byte survive), whole bytes through the planar row buffer; map mask 0Fh at the end.
TEST_F(ImageMachineTest, SixteenColourPlanesKeepTheirNeighbours) {
  pc_.Put("DATEN00/Sixteen.kav", Picture(70, 12, 4, true, Value));
  for (int16_t first : {int16_t(0), int16_t(3), int16_t(8), int16_t(13), int16_t(601)}) {
    pc_.m().vga().SetMode(0x12);
    for (int p = 0; p < 4; ++p)
      for (int i = 0; i < 65536; ++i)
        pc_.m().vga().plane(p)[i] = uint8_t(0xA5 ^ (p * 0x33) ^ i);
    std::vector<std::vector<uint8_t>> before;
    for (int p = 0; p < 4; ++p) before.emplace_back(pc_.m().vga().plane(p), pc_.m().vga().plane(p) + 65536);
    auto a = pc_.Args("DATEN00\\Sixteen.kav");
    a.ScrType = 0;
    a.BytesPerRow = 80;
    a.MaxX = 639;
    a.MaxY = 479;
    a.WinX1 = first;
    a.WinY1 = 2;
    a.WinX2 = int16_t(first + 37);
    a.WinY2 = 9;
    a.XOffset = first;
    a.YOffset = 1;
    ASSERT_EQ(pc_.Decode(a), 0);
    for (int y = 0; y < 480; y += (y < 16 ? 1 : 50)) {
      for (int x = 0; x < 640; ++x) {
        const bool inside = x >= first && x <= first + 37 && y >= 2 && y <= 9;
        const int offset = y * 80 + x / 8, bit = 7 - (x & 7);
        for (int p = 0; p < 4; ++p) {
          const int got = (pc_.m().vga().plane(p)[offset] >> bit) & 1;
          const int want = inside ? (Value(x - first, y - 1) & 15) >> p & 1
                                  : (before[size_t(p)][size_t(offset)] >> bit) & 1;
          ASSERT_EQ(got, want) << "first " << first << " plane " << p << " at " << x << "," << y;
        }
      }
    }
    pc_.m().Out(0x3C4, 2);
    EXPECT_EQ(pc_.m().In(0x3C5) & 0x0F, 0x0F);
    pc_.m().Out(0x3CE, 8);
    EXPECT_EQ(pc_.m().In(0x3CF), 0xFF);
  }
}

// Guards the state between calls: the second call's ImageError is the second call's alone.
TEST_F(ImageMachineTest, TwoCallsInARow) {
  EXPECT_EQ(pc_.Decode(pc_.Args("DATEN00\\NoSuch.kav")), -1);
  EXPECT_EQ(pc_.decoder().ImageError(), 102);
  EXPECT_EQ(pc_.Decode(pc_.Args("DATEN00\\daten001.KAV")), 0);
  EXPECT_EQ(pc_.decoder().ImageError(), 0);
  pc_.m().dos().FailNextDiskAccess(0x0C);
  EXPECT_EQ(pc_.Decode(pc_.Args("DATEN00\\Daten001.kav")), -1);
  EXPECT_EQ(pc_.decoder().ImageError(), 0x0C);
  // A critical error of the previous call does not colour this one's DOS error.
  EXPECT_EQ(pc_.Decode(pc_.Args("DATEN00\\NoSuch.kav")), -1);
  EXPECT_EQ(pc_.decoder().ImageError(), 102);
}

// Guards the outside of the call: a work area that is not wholly conventional memory is
// refused instead of being written over video memory or beyond.
TEST_F(ImageMachineTest, WorkAreaOutsideConventionalMemoryIsRefused) {
  auto a = pc_.Args("DATEN00\\Daten001.kav");
  a.WorkSeg = 0xFF00;
  EXPECT_EQ(pc_.Decode(a), -1);
  EXPECT_EQ(pc_.decoder().ImageError(), 109);
}

}  // namespace
