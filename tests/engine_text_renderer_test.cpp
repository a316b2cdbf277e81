// The bitmap text renderer: which pixels it sets, where the position ends, the typewriter's
// pace and clicks. The font is written into the ROM area by each test, so every expected
// pixel follows from a known glyph.
#include "engine/text_renderer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/context.h"
#include "tests/support/machine_fixture.h"

namespace {

constexpr uint8_t kBackground = 99;
constexpr double kTickSeconds = 65536.0 / 1193180.0;

class TextRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::MachineOptions options = test_machine::Headless();
    options.mute = true;
    machine_ = pc::Machine::Create(options);
    ASSERT_TRUE(machine_);
    rt_ = std::make_unique<rt::Runtime>(*machine_);
    rt_->Screen(13);
    Fill(kBackground);
  }

  engine::Context& Ctx(engine::Program program = engine::Program::kOrvane) {
    if (!ctx_ || &ctx_->rules != &engine::RulesFor(program)) {
      ctx_ = std::make_unique<engine::Context>(*rt_, program);
    }
    return *ctx_;
  }

  void Glyph(uint8_t code, const std::array<uint8_t, 8>& rows) {
    for (int j = 0; j < 8; ++j) {
      machine_->memory().Write8(engine::kFontSegment,
                                uint16_t(engine::kFontOffset + 8 * code + j), rows[size_t(j)]);
    }
  }
  void Fill(uint8_t colour) { machine_->memory().Fill(0xA000, 0, colour, 320 * 200); }
  uint8_t At(int x, int y) { return machine_->memory().Read8(0xA000, uint16_t(y * 320 + x)); }
  // The columns of row y from x1 to x2 that are not the background.
  std::vector<int> Drawn(int y, int x1, int x2) {
    std::vector<int> xs;
    for (int x = x1; x <= x2; ++x) {
      if (At(x, y) != kBackground) xs.push_back(x);
    }
    return xs;
  }
  // Draws in colour 15 unless the style says otherwise; returns the advanced x.
  int16_t Draw(const std::string& text, int16_t x, int16_t y, const engine::TextStyle& style = {},
               engine::Program program = engine::Program::kOrvane) {
    engine::TextRenderer(Ctx(program), text, x, y, style);
    return x;
  }

  std::unique_ptr<pc::Machine> machine_;
  std::unique_ptr<rt::Runtime> rt_;
  std::unique_ptr<engine::Context> ctx_;
};

constexpr std::array<uint8_t, 8> kSolid = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr std::array<uint8_t, 8> kBlank = {};

// Guards the glyph's placement: the cell's first column stays clear, font bits 7..1 land in
// columns 1..7, and bit 0 (the glyph's rightmost column) is never drawn.
TEST_F(TextRendererTest, GlyphStandsOneRightAndLosesBitZero) {
  Glyph('A', {0x81, 0x01, 0x80, 0xFF, 0x00, 0x42, 0x00, 0x00});
  Draw("A", 100, 50);
  EXPECT_EQ(Drawn(50, 95, 115), (std::vector<int>{101}));  // 0x81: bit 0 lost
  EXPECT_EQ(Drawn(51, 95, 115), (std::vector<int>{}));     // 0x01: nothing at all
  EXPECT_EQ(Drawn(52, 95, 115), (std::vector<int>{101}));
  EXPECT_EQ(Drawn(53, 95, 115), (std::vector<int>{101, 102, 103, 104, 105, 106, 107}));
  EXPECT_EQ(Drawn(55, 95, 115), (std::vector<int>{102, 107}));
  EXPECT_EQ(At(101, 50), 15);
  EXPECT_TRUE(Drawn(49, 0, 319).empty());
  EXPECT_TRUE(Drawn(58, 0, 319).empty());
}

// Guards the shadow: index 0, two right and two down, drawn under the glyph row by row, so
// the glyph covers its own shadow where they meet.
TEST_F(TextRendererTest, ShadowLiesUnderTheGlyph) {
  Glyph('B', kSolid);
  Draw("B", 40, 20, {.shadow = true});
  for (int y = 20; y < 30; ++y) {
    for (int x = 38; x < 52; ++x) {
      const bool glyph = x >= 41 && x <= 47 && y >= 20 && y <= 27;
      const bool shadow = x >= 43 && x <= 49 && y >= 22 && y <= 29;
      const uint8_t want = glyph ? 15 : shadow ? 0 : kBackground;
      EXPECT_EQ(At(x, y), want) << "at " << x << "," << y;
    }
  }
}

// Guards the box widths: every box but the last covers the cell and the gap to the next, the
// last covers its 8x8 cell alone, and the final x counts one advance fewer.
struct BoxCase {
  int16_t dx;
  std::optional<uint8_t> box;
  uint8_t fill;
  int16_t final_x;
  int last_filled;
  friend void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << "advance " << c.dx << ", ";
    if (c.box) {
      *os << "box " << int(*c.box);
    } else {
      *os << "no box";
    }
  }
};
class TextRendererBoxTest : public TextRendererTest,
                            public ::testing::WithParamInterface<BoxCase> {};

TEST_P(TextRendererBoxTest, BoxesAndFinalPosition) {
  const BoxCase c = GetParam();
  Glyph(' ', kBlank);
  EXPECT_EQ(Draw("   ", 60, 100, {.dx = c.dx, .box = c.box}), c.final_x);
  for (int y = 99; y <= 108; ++y) {
    for (int x = 58; x <= 90; ++x) {
      const bool inside = x >= 60 && x <= c.last_filled && y >= 100 && y <= 107;
      EXPECT_EQ(At(x, y), inside ? c.fill : kBackground) << "at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, TextRendererBoxTest,
                         ::testing::Values(BoxCase{7, 5, 5, 74, 60 + 14 + 7},
                                           BoxCase{8, 5, 5, 76, 60 + 16 + 7},
                                           BoxCase{8, 0, 0, 76, 60 + 16 + 7},
                                           BoxCase{8, std::nullopt, kBackground, 84, 0}));

// Guards the advance: n x dx without a box, dy moves y too, and an empty text leaves
// everything as it was.
TEST_F(TextRendererTest, AdvanceAndEmptyText) {
  Glyph('C', kSolid);
  int16_t x = 10, y = 10;
  engine::TextRenderer(Ctx(), "CCCC", x, y, {.dx = 7, .dy = 3});
  EXPECT_EQ(x, 38);
  EXPECT_EQ(y, 22);
  Fill(kBackground);
  x = 10;
  y = 10;
  engine::TextRenderer(Ctx(), "", x, y, {.box = 5, .shadow = true});
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 10);
  EXPECT_TRUE(Drawn(10, 0, 319).empty());
}

// Guards the screen's edges: text partly or wholly off the screen is clipped, and codes past
// the font table read whatever lies there without harm.
TEST_F(TextRendererTest, ClipsAtTheEdgesAndSurvivesHighCodes) {
  Glyph('D', kSolid);
  Draw("DD", 312, 196, {.box = 7, .shadow = true});
  EXPECT_EQ(At(319, 199), 15);
  Draw("D", -5, -3, {.box = 7, .shadow = true});
  EXPECT_EQ(At(0, 0), 15);  // column -4 + 4 of the glyph
  int16_t x = 0, y = 0;
  const std::string high = {char(0x80), char(0xFF)};
  engine::TextRenderer(Ctx(), high, x, y, {.shadow = true});
  EXPECT_EQ(x, 16);
}

// The typewriter waits for the next clock tick before each character, so n characters take
// between n - 1 and n ticks.
TEST_F(TextRendererTest, TypewriterWaitsATickPerCharacter) {
  Glyph('E', kSolid);
  const uint64_t start = machine_->clock().NowNs();
  Draw("EEEEEEEEEE", 0, 0, {.mode = engine::TextMode::kTypewriter});
  const double elapsed = double(machine_->clock().NowNs() - start) / 1e9;
  EXPECT_GT(elapsed, 9 * kTickSeconds);
  EXPECT_LT(elapsed, 10.5 * kTickSeconds);
  const uint64_t at_once = machine_->clock().NowNs();
  Draw("EEEEEEEEEE", 0, 0);
  EXPECT_LT(double(machine_->clock().NowNs() - at_once) / 1e9, kTickSeconds);
}

// The clicks: FOLGA3's typewriter sounds 70 Hz and then 170 Hz for every character, spaces
// included; the other programs' typewriter is silent, and so is FOLGA3's mode 2.
class ClickTest : public TextRendererTest {
 protected:
  void Listen() {
    machine_->MapPorts(0x42, 1, nullptr, [this](uint16_t, uint8_t v) {
      if (low_) {
        divisors_.push_back(uint16_t(*low_ | (v << 8)));
        low_.reset();
      } else {
        low_ = v;
      }
    });
  }
  std::vector<int> Frequencies() const {
    std::vector<int> hz;
    for (uint16_t d : divisors_) hz.push_back(int(1193180.0 / d + 0.5));
    return hz;
  }
  std::optional<uint8_t> low_;
  std::vector<uint16_t> divisors_;
};

TEST_F(ClickTest, OnlyFolga3TypewriterClicks) {
  Glyph('F', kSolid);
  Glyph(' ', kBlank);
  Listen();
  constexpr engine::TextStyle kTypewriter{.mode = engine::TextMode::kTypewriter};
  Draw("F F", 0, 0, kTypewriter, engine::Program::kFolga3);
  EXPECT_EQ(Frequencies(), (std::vector<int>{70, 170, 70, 170, 70, 170}));
  divisors_.clear();
  Draw("F F", 0, 0, {.mode = engine::TextMode::kSilentTypewriter}, engine::Program::kFolga3);
  Draw("F F", 0, 0, kTypewriter, engine::Program::kOrvane);
  Draw("F F", 0, 0, kTypewriter, engine::Program::kFolga7);
  Draw("", 0, 0, kTypewriter, engine::Program::kFolga3);
  EXPECT_TRUE(divisors_.empty());
}

}  // namespace
