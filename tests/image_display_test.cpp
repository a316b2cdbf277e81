// ImageDisplay: the four programs' variants (offsets, failure), rounding, the work area that
// lives for one call, and the error report's texts.
#include "image/image_display.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/program_rules.h"
#include "rt/runtime.h"
#include "tests/support/image_gif.h"
#include "tests/support/image_machine_fixture.h"

namespace {

using image::ImageOutcome;
using engine::Program;

// The picture options of the program's own rules, as its picture call passes them.
image::ImageOptions OptionsOf(Program p) { return engine::RulesFor(p).picture; }
using image_test::ImageMachine;

int Value(int x, int y) { return (x * 5 + y * 3) % 250 + 1; }

class ImageDisplayTest : public testing::Test {
 protected:
  ImageDisplayTest() {
    std::vector<uint8_t> px(60 * 40);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) px[size_t(y * 60 + x)] = uint8_t(Value(x, y));
    std::vector<std::array<uint8_t, 3>> pal(256, {10, 20, 30});
    pc_.Put("DATEN00/Daten128.kav", image_test::AsKav(image_test::GifEncode(60, 40, px, pal, 8, false)));
  }
  ImageOutcome Show(Program program, const std::string& name, float right, float bottom,
                    float left, float top, float xo, float yo) {
    pc_.Name(name);
    image::ImageCaller caller{OptionsOf(program), pc_.data(), ImageMachine::kNameOfs,
                              ImageMachine::kCountOfs};
    return image::ImageDisplay(pc_.decoder(), caller, right, bottom, left, top, xo, yo);
  }
  // Where the picture's top left pixel landed, or (-1, -1).
  std::pair<int, int> Corner() {
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x)
        if (pc_.Pixel(x, y) == Value(0, 0) && pc_.Pixel(x + 1, y) == Value(1, 0) &&
            pc_.Pixel(x, y + 1) == Value(0, 1))
          return {x, y};
    return {-1, -1};
  }
  ImageMachine pc_;
};

// Guards the offsets each program passes on: FOLGA5 none, FOLGA3 only x, the others both.
TEST_F(ImageDisplayTest, OffsetsOfEachProgram) {
  struct Case {
    Program program;
    std::pair<int, int> corner;
  } cases[] = {{Program::kOrvane, {30, 20}},
               {Program::kFolga3, {30, 0}},
               {Program::kFolga5, {0, 0}},
               {Program::kFolga7, {30, 20}}};
  for (const Case& c : cases) {
    pc_.m().vga().SetMode(0x13);
    EXPECT_EQ(Show(c.program, "DATEN00\\Daten128.Kav", 319, 199, 0, 0, 30, 20), ImageOutcome::kDrawn);
    EXPECT_EQ(Corner(), c.corner) << int(c.program);
  }
}

// Guards the rounding of the coordinates: to the nearest, halves to even, as the language's
// integer conversion does; right and bottom bound the screen as well as the window.
TEST_F(ImageDisplayTest, CoordinatesRoundHalvesToEven) {
  struct Case {
    float right;
    int last_column;
  } cases[] = {{10.5f, 10}, {11.5f, 12}, {10.49f, 10}, {9.51f, 10}};
  for (const Case& c : cases) {
    pc_.m().vga().SetMode(0x13);
    ASSERT_EQ(Show(Program::kOrvane, "DATEN00\\Daten128.kav", c.right, 5.5f, 0.5f, 0, 0, 0),
              ImageOutcome::kDrawn);
    EXPECT_EQ(pc_.Pixel(c.last_column, 3), Value(c.last_column, 3)) << c.right;
    EXPECT_EQ(pc_.Pixel(c.last_column + 1, 3), 0) << c.right;
    EXPECT_EQ(pc_.Pixel(0, 6), Value(0, 6));  // 5.5 rounds to 6
    EXPECT_EQ(pc_.Pixel(0, 7), 0);
  }
}

// Guards failures: ignored in the hub and FOLGA3 (the screen stays as it was), reported in
// FOLGA5 and FOLGA7; the work area is gone after every call.
TEST_F(ImageDisplayTest, FailuresAndTheWorkArea) {
  const uint16_t free_before = pc_.Largest();
  struct Case {
    Program program;
    const char* name;
    ImageOutcome outcome;
    int16_t error;
  } cases[] = {{Program::kOrvane, "DATEN00\\Daten999.kav", ImageOutcome::kFailed, 102},
               {Program::kFolga3, "DATEN00\\Daten999.kav", ImageOutcome::kFailed, 102},
               {Program::kFolga5, "DATEN00\\Daten999.kav", ImageOutcome::kEndProgram, 102},
               {Program::kFolga7, "DATEN00\\Daten999.kav", ImageOutcome::kEndProgram, 102},
               {Program::kFolga7, "DATEN77\\Daten128.kav", ImageOutcome::kEndProgram, 103},
               {Program::kFolga5, "DATEN00\\Daten128.kav", ImageOutcome::kDrawn, 0}};
  for (const Case& c : cases) {
    pc_.m().vga().SetMode(0x13);
    pc_.m().memory().raw()[0xA0000 + 100] = 0x42;
    EXPECT_EQ(Show(c.program, c.name, 319, 199, 0, 0, 0, 0), c.outcome) << c.name;
    EXPECT_EQ(pc_.decoder().ImageError(), c.error) << c.name;
    if (c.outcome == ImageOutcome::kFailed) {
      EXPECT_EQ(pc_.Pixel(100, 0), 0x42);
    }
    EXPECT_EQ(pc_.Largest(), free_before) << "work area left behind";
  }
}

// Guards the report's texts and the number format: a blank, the digits, a blank.
TEST(ImageErrorReport, Texts) {
  struct Case {
    int16_t code;
    const char* text;
  } cases[] = {
      {102, "DOS Error #: 102 \n"},
      {103, "DOS Error #: 103 \n"},
      {100, "DOS Error #: 100 \n"},
      {0, "Critical Error #: 0 \n"},
      {12, "Critical Error #: 12 \n"},
      {99, "Critical Error #: 99 \n"},
      {-1, "End of file before GIF terminator.\n"},
      {-2, "LZW data stream is corrupted.\n"},
      {-3, "Not a GIF file.\n"},
      {-4, "Too many colors in GIF file for screen mode.\n"},
      {-5, "Bad image descriptor or GIF too big to be processed.\n"},
      {-6, "ScrType parameter is bad. Must be 0, 1 or 2.\n"},
      {-7, "AdapterType parameter is bad or EGA palette specified for\na 256 color mode.\n"},
      {-8, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(image::ImageErrorReport(c.code), c.text) << c.code;
}

// Guards the report on the screen: 80x25 text, the line as the player reads it.
TEST_F(ImageDisplayTest, ReportOnTheTextScreen) {
  ASSERT_EQ(Show(Program::kFolga7, "DATEN00\\Daten999.kav", 319, 199, 0, 0, 0, 0),
            ImageOutcome::kEndProgram);
  ASSERT_EQ(pc_.m().vga().mode(), 0x03) << "the report is on the 80x25 text screen";
  std::string line;
  for (int col = 0; col < 80; ++col) line.push_back(char(pc_.m().memory().raw()[0xB8000 + col * 2]));
  EXPECT_EQ(line.substr(0, 18), "DOS Error #: 102  ");
}

// Guards the work area's allocation: without memory for it the runtime's "out of memory".
TEST_F(ImageDisplayTest, NoMemoryForTheWorkArea) {
  while (pc_.Largest() > 0) pc_.Allocate(pc_.Largest());
  try {
    Show(Program::kOrvane, "DATEN00\\Daten128.kav", 319, 199, 0, 0, 0, 0);
    FAIL() << "no error";
  } catch (const rt::RuntimeError& e) {
    EXPECT_EQ(e.code, rt::ErrorCode::kOutOfMemory);
  }
}

}  // namespace
