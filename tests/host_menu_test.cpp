// The host's menu, its notices and its layer over the picture, and the gamepad's pointer:
// what each key and click does, what is drawn where, in the game's font and colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/frame.h"
#include "host/host_texts.h"
#include "host/menu.h"
#include "host/notices.h"
#include "host/overlay.h"
#include "host/pad_pointer.h"
#include "host/carried.h"
#include "host/save_slots.h"
#include "pc/font.h"

namespace {

using host::Menu;
using host::MenuAction;
using host::MenuKey;
using host::MenuPage;

// A frame of w x h ARGB pixels, black, with the menu and the notices drawn over it.
struct Picture {
  int w, h;
  std::vector<uint32_t> px;
  Picture(int width, int height) : w(width), h(height), px(size_t(w) * size_t(h), 0xFF000000u) {}
  host::Canvas Canvas() { return host::Canvas(px.data(), w, w, h, host::ArgbInks()); }
  uint32_t At(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)] & 0xFFFFFF; }
  // Where the glyphs of `utf8` stand drawn in `rgb` at layer cell (x, y) of a 320x200 frame.
  bool TextAt(int x, int y, const std::string& utf8, uint32_t rgb) const {
    const std::string text = host::Cp437(utf8);
    const uint8_t* font = pc::Font8x8();
    for (size_t i = 0; i < text.size(); ++i) {
      for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
          const bool ink = font[size_t(uint8_t(text[i])) * 8 + size_t(row)] & (0x80 >> col);
          if (ink && At(x + int(i) * 8 + col, y + row) != rgb) return false;
        }
      }
    }
    return true;
  }
  void Save(const std::string& name) const {
    host::RgbImage image{w, h, {}};
    for (uint32_t p : px) {
      image.rgb.push_back(uint8_t(p >> 16));
      image.rgb.push_back(uint8_t(p >> 8));
      image.rgb.push_back(uint8_t(p));
    }
    host::WritePng((std::filesystem::temp_directory_path() / (name + ".png")).string(), image);
  }
};

// Guards the way through the pages with the keys: down and Enter into each page, Esc back
// to the row that led there, Esc on the first page back to the game; up wraps.
TEST(MenuKeys, ThroughThePages) {
  Menu menu(false);
  menu.Open(MenuPage::kMain);
  EXPECT_TRUE(menu.open());
  EXPECT_EQ(menu.row(), 0);
  menu.Key(MenuKey::kUp);
  EXPECT_EQ(menu.row(), 4) << "up from the first row wraps to Beenden";
  EXPECT_EQ(menu.Key(MenuKey::kEnter), MenuAction::kQuit);
  const struct {
    int row;
    MenuPage page;
  } pages[] = {{1, MenuPage::kSlots}, {2, MenuPage::kSettings}, {3, MenuPage::kKeys}};
  for (const auto& p : pages) {
    menu.Open(MenuPage::kMain);
    for (int i = 0; i < p.row; ++i) menu.Key(MenuKey::kDown);
    EXPECT_EQ(menu.Key(MenuKey::kEnter), MenuAction::kNone);
    EXPECT_EQ(menu.page(), p.page);
    EXPECT_EQ(menu.Key(MenuKey::kBack), MenuAction::kNone);
    EXPECT_EQ(menu.page(), MenuPage::kMain);
    EXPECT_EQ(menu.row(), p.row);
  }
  EXPECT_EQ(menu.Key(MenuKey::kBack), MenuAction::kResume);
  EXPECT_FALSE(menu.open());
  menu.Open(MenuPage::kSettings);
  EXPECT_EQ(menu.Key(MenuKey::kClose), MenuAction::kResume);
  EXPECT_FALSE(menu.open());
}

// Guards the settings' rows: left and right step the values and stop at their ends, Enter
// goes round or switches, each change is told as what it changed; without a sound device
// the sound's rows change nothing.
TEST(MenuKeys, SettingsChangeTheirValues) {
  Menu menu(false);
  menu.values().volume = 90;
  menu.values().muted = true;
  menu.values().max_scale = 4;
  menu.values().scale = 3;
  menu.Open(MenuPage::kSettings);
  EXPECT_EQ(menu.Key(MenuKey::kRight), MenuAction::kSound);
  EXPECT_EQ(menu.values().volume, 100);
  EXPECT_FALSE(menu.values().muted) << "louder lets the sound out";
  EXPECT_EQ(menu.Key(MenuKey::kRight), MenuAction::kNone) << "at 100 already";
  EXPECT_EQ(menu.Key(MenuKey::kEnter), MenuAction::kSound);
  EXPECT_EQ(menu.values().volume, 0) << "Enter goes round";
  menu.Key(MenuKey::kDown);  // music
  EXPECT_EQ(menu.Key(MenuKey::kLeft), MenuAction::kSound);
  EXPECT_EQ(menu.values().music, 90);
  menu.Key(MenuKey::kDown);  // clicks
  EXPECT_EQ(menu.Key(MenuKey::kLeft), MenuAction::kSound);
  EXPECT_EQ(menu.values().clicks, 90);
  menu.Key(MenuKey::kDown);  // sound on/off
  EXPECT_EQ(menu.Key(MenuKey::kEnter), MenuAction::kSound);
  EXPECT_TRUE(menu.values().muted);
  menu.Key(MenuKey::kDown);  // fullscreen
  EXPECT_EQ(menu.Key(MenuKey::kRight), MenuAction::kFullscreen);
  EXPECT_TRUE(menu.values().fullscreen);
  EXPECT_EQ(menu.Key(MenuKey::kRight), MenuAction::kNone);
  menu.Key(MenuKey::kDown);  // scale
  EXPECT_EQ(menu.Key(MenuKey::kRight), MenuAction::kScale);
  EXPECT_EQ(menu.Key(MenuKey::kRight), MenuAction::kNone) << "the largest that fits";
  EXPECT_EQ(menu.values().scale, 4);
  menu.Key(MenuKey::kDown);  // language
  EXPECT_EQ(menu.Key(MenuKey::kEnter), MenuAction::kNextStart);
  EXPECT_TRUE(menu.values().english_next);
  menu.Key(MenuKey::kDown);  // realm
  EXPECT_EQ(menu.Key(MenuKey::kRight), MenuAction::kNextStart);
  EXPECT_EQ(menu.values().realm_next, pc::Realm::kClassic);

  Menu silent(false);
  silent.values().sound = false;
  silent.Open(MenuPage::kSettings);
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(silent.Key(MenuKey::kRight), MenuAction::kNone) << row;
    EXPECT_EQ(silent.Key(MenuKey::kEnter), MenuAction::kNone) << row;
    silent.Key(MenuKey::kDown);
  }
}


// Guards the scale's row on a page (no window to size): below the whole multiples lies the
// picture as large as the page allows, which Enter reaches by going round and left stops
// at; the row says so in the edition's words, inside the box.
TEST(MenuKeys, PagePictureSize) {
  for (bool english : {false, true}) {
    Menu menu(english);
    menu.values().window = false;
    menu.values().max_scale = 2;
    menu.values().scale = 0;
    menu.Open(MenuPage::kSettings);
    for (int row = 0; row < 5; ++row) menu.Key(MenuKey::kDown);
    EXPECT_EQ(menu.Key(MenuKey::kLeft), MenuAction::kNone) << "the page's fill is the smallest";
    const int steps[] = {1, 2, 0, 1};
    for (int expected : steps) {
      EXPECT_EQ(menu.Key(MenuKey::kEnter), MenuAction::kScale);
      EXPECT_EQ(menu.values().scale, expected);
    }
    EXPECT_EQ(menu.Key(MenuKey::kLeft), MenuAction::kScale);
    EXPECT_EQ(menu.values().scale, 0);
    Picture p(320, 200);
    host::Canvas canvas = p.Canvas();
    menu.Draw(canvas);
    const Menu::RowPlace r = menu.RowAt(5);
    const int ty = r.y + (r.h - 8) / 2;
    EXPECT_TRUE(p.TextAt(40, ty, host::Say(host::Words::kPictureSize, english), 0xFFFF82));
    const std::string fit = std::string("◄ ") + host::Say(host::Words::kScaleFit, english) + " ►";
    EXPECT_TRUE(p.TextAt(24 + 19 * 8, ty, fit, 0xFFFF82)) << fit;
    EXPECT_LE(24 + (19 + host::Cells(fit)) * 8, 24 + 272 - 8) << "inside the box";
  }
}
// Guards the slots' page: it opens on the slot in use; Enter chooses another (once).
TEST(MenuKeys, SlotsChooseTheSlot) {
  Menu menu(false);
  menu.values().slot = 3;
  menu.Open(MenuPage::kSlots);
  EXPECT_EQ(menu.row(), 2);
  EXPECT_EQ(menu.Key(MenuKey::kEnter), MenuAction::kNone) << "slot 3 is in use already";
  menu.Key(MenuKey::kDown);
  EXPECT_EQ(menu.Key(MenuKey::kEnter), MenuAction::kSlot);
  EXPECT_EQ(menu.values().slot, 4);
  for (int i = 0; i < 6; ++i) menu.Key(MenuKey::kDown);
  EXPECT_EQ(menu.Key(MenuKey::kEnter), MenuAction::kSlot);
  EXPECT_EQ(menu.values().slot, host::SaveSlot::kAuto);
  menu.Key(MenuKey::kDown);
  EXPECT_EQ(menu.Key(MenuKey::kEnter), MenuAction::kNone);
  EXPECT_EQ(menu.page(), MenuPage::kMain) << "the last row goes back";
}

// Guards the pointer: it chooses the row it is over, a left click takes it, the left half of
// a value lowers it and the right half raises it, the right button goes back.
TEST(MenuPointer, ChoosesAndTakes) {
  Menu menu(true);
  menu.Open(MenuPage::kMain);
  const Menu::RowPlace settings = menu.RowAt(2);
  EXPECT_EQ(menu.Pointer(settings.x + 10, settings.y + 2, 0), MenuAction::kNone);
  EXPECT_EQ(menu.row(), 2);
  menu.Pointer(settings.x + 10, settings.y + 2, 1);
  ASSERT_EQ(menu.page(), MenuPage::kSettings);
  const Menu::RowPlace volume = menu.RowAt(0);
  menu.values().volume = 50;
  EXPECT_EQ(menu.Pointer(volume.x + volume.w - 90, volume.y + 2, 1), MenuAction::kSound);
  EXPECT_EQ(menu.values().volume, 60);
  EXPECT_EQ(menu.Pointer(volume.x + volume.w - 130, volume.y + 2, 1), MenuAction::kSound);
  EXPECT_EQ(menu.values().volume, 50);
  EXPECT_EQ(menu.Pointer(0, 0, 1), MenuAction::kNone) << "outside every row";
  EXPECT_EQ(menu.Pointer(0, 0, 2), MenuAction::kNone);
  EXPECT_EQ(menu.page(), MenuPage::kMain);
  EXPECT_EQ(menu.Pointer(0, 0, 2), MenuAction::kResume);
  EXPECT_FALSE(menu.open());
}

// Guards the question before a quit: "Weiterspielen" goes back to the game, the other row
// quits; in each edition's words.
TEST(MenuQuestion, GoOnOrQuit) {
  for (bool english : {false, true}) {
    Menu menu(english);
    menu.Open(MenuPage::kAskQuit);
    EXPECT_EQ(menu.Rows(), 2);
    menu.Key(MenuKey::kDown);
    EXPECT_EQ(menu.Key(MenuKey::kEnter), MenuAction::kQuitNow);
    menu.Key(MenuKey::kDown);
    EXPECT_EQ(menu.Key(MenuKey::kEnter), MenuAction::kResume);
    EXPECT_FALSE(menu.open());

    menu.Open(MenuPage::kAskQuit);
    Picture p(320, 200);
    host::Canvas canvas = p.Canvas();
    menu.Draw(canvas);
    p.Save(english ? "orvane-menu-question-en" : "orvane-menu-question-de");
    // The question's words, the chosen row in the verb bar's yellow, the other in its grey.
    const std::string first = host::Say(host::Words::kChangedLine1, english);
    bool found = false;
    for (int y = 0; y < 200 && !found; ++y) {
      for (int x = 0; x < 320 && !found; ++x) found = p.TextAt(x, y, first, 0xFFEFB6);
    }
    EXPECT_TRUE(found) << first;
    const Menu::RowPlace go = menu.RowAt(0), quit = menu.RowAt(1);
    EXPECT_TRUE(p.TextAt(40, go.y + (go.h - 8) / 2, host::Say(host::Words::kResume, english),
                         0xFFFF82));
    EXPECT_TRUE(p.TextAt(40, quit.y + (quit.h - 8) / 2,
                         host::Say(host::Words::kQuitAnyway, english), 0xAEAEC3));
  }
}

// Guards the layer over larger frames: over 640x480 it is drawn twice as large, centred, so
// that the farewell's menu looks as the game's; every colour drawn is one of the palette's.
TEST(Overlay, WholeMultiplesCentred) {
  Menu menu(false);
  menu.Open(MenuPage::kMain);
  Picture small(320, 200), large(640, 480);
  host::Canvas a = small.Canvas(), b = large.Canvas();
  EXPECT_EQ(b.place().sx, 2);
  EXPECT_EQ(b.place().y, 40);
  menu.Draw(a);
  menu.Draw(b);
  std::set<uint32_t> colours;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const uint32_t c = small.At(x, y);
      colours.insert(c);
      for (int d = 0; d < 4; ++d) ASSERT_EQ(large.At(2 * x + d % 2, 40 + 2 * y + d / 2), c) << x << "," << y;
    }
  }
  const std::set<uint32_t> palette = {0x000000, 0x1C2055, 0xAEAEC3, 0xFFFF82, 0xFFEFB6};
  EXPECT_EQ(colours, palette);
  small.Save("orvane-menu-main-de");
  int lx = 0, ly = 0;
  b.place().ToLayer(2 * 100 + 1, 40 + 2 * 50 + 1, &lx, &ly);
  EXPECT_EQ(lx, 100);
  EXPECT_EQ(ly, 50);
}

// Guards the pages' layout in both editions: every word stays inside the box (nothing is
// drawn outside it but its shadow), with the slots' list full and the values at their widest.
TEST(Overlay, EveryPageFitsItsBox) {
  for (bool english : {false, true}) {
    for (MenuPage page : {MenuPage::kMain, MenuPage::kSlots, MenuPage::kSettings, MenuPage::kKeys,
                          MenuPage::kAskQuit}) {
      Menu menu(english);
      menu.values().volume = 100;
      menu.values().realm_next = pc::Realm::kClassic;
      menu.values().slot = 2;  // a slot with a game: the slots' page opens on it
      std::vector<host::SlotSummary> slots;
      for (host::SaveSlot slot : host::AllSlots()) {
        host::SlotSummary s;
        s.slot = slot;
        s.used = slot.number % 2 == 0;
        s.saved = 1'700'000'000;
        for (const host::CarriedItem& item : host::CarriedItems()) {
          s.carried.push_back(english ? item.english : item.german);
        }
        slots.push_back(s);
      }
      menu.Open(page);
      menu.SetSlots(slots);
      Picture p(320, 200);
      host::Canvas canvas = p.Canvas();
      menu.Draw(canvas);
      p.Save(std::string("orvane-page-") + std::to_string(int(page)) + (english ? "-en" : "-de"));
      // The box: the extent of its fill.
      int x0 = 320, x1 = -1, y0 = 200, y1 = -1;
      for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
          if (p.At(x, y) != 0x1C2055) continue;
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
      }
      for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
          const bool inside = x >= x0 - 1 && x <= x1 + 1 && y >= y0 - 1 && y <= y1 + 1;
          if (!inside) {
            ASSERT_EQ(p.At(x, y), 0u) << "page " << int(page) << (english ? " en " : " de ")
                                      << x << "," << y;
          }
        }
      }
    }
  }
}

// Guards the text's letters: the umlauts of the German words in the font's code page.
TEST(Overlay, Umlauts) {
  EXPECT_EQ(host::Cp437("Zurück Größe"), "Zur\x81" "ck Gr\x94\xE1" "e");
  EXPECT_EQ(host::Cells("Lautstärke"), 10);
  EXPECT_EQ(host::Cp437("\xE2\x82"), "?") << "a broken sequence";
}

// Guards the notices: shown for two seconds, the newest in place of the one before, and the
// version moving when one comes and when it goes.
TEST(Notices, TwoSeconds) {
  host::Notices n;
  EXPECT_EQ(n.Current(0), nullptr);
  const uint32_t v0 = n.Version(0);
  n.Show("Ton aus", 1'000);
  const uint32_t v1 = n.Version(1'000);
  EXPECT_NE(v1, v0);
  ASSERT_NE(n.Current(1'999'999'000), nullptr);
  EXPECT_EQ(*n.Current(1'999'999'000), "Ton aus");
  n.Show("Lautstärke 80 %", 500'000'000);
  EXPECT_EQ(*n.Current(2'400'000'000), "Lautstärke 80 %");
  EXPECT_EQ(n.Current(2'500'000'000), nullptr);
  const uint32_t v2 = n.Version(2'400'000'000);
  EXPECT_NE(n.Version(2'500'000'000), v2) << "it went";

  host::Notices shown;
  shown.Show("Bildschirmfoto: orvane-0001.png", 0);
  Picture p(320, 200);
  host::Canvas canvas = p.Canvas();
  shown.Draw(canvas, 1);
  p.Save("orvane-notice");
  bool found = false;
  for (int x = 0; x < 320 && !found; ++x) found = p.TextAt(x, 9, "Bildschirmfoto: orvane-0001.png", 0xFFFF82);
  EXPECT_TRUE(found);
  Picture later(320, 200);
  host::Canvas again = later.Canvas();
  shown.Draw(again, host::Notices::kShownNs);
  EXPECT_EQ(later.px, std::vector<uint32_t>(320 * 200, 0xFF000000u));
}

// Guards the gamepad's pointer: nothing in the dead zone, a tap of the d-pad one unit, the
// stick pushed all the way faster the longer it is held, the same distance on the screen
// across as down.
TEST(PadPointer, Acceleration) {
  host::PadPointer pad;
  pad.Stick(5000, -5000);
  EXPECT_FALSE(pad.moving());
  pad.Dpad(1, 0);
  EXPECT_EQ(pad.Step(0).dx, 1) << "a tap moves one unit";
  pad.Dpad(0, 0);
  EXPECT_EQ(pad.Step(10'000'000).dx, 0);

  const auto travel = [](int16_t x, int16_t y, double from_s, double to_s) {
    host::PadPointer p;
    p.Stick(x, y);
    int dx = 0, dy = 0;
    for (uint64_t t = 0; t <= uint64_t(to_s * 1e9); t += 8'000'000) {
      const host::PadPointer::Move m = p.Step(t);
      if (double(t) / 1e9 > from_s) {
        dx += m.dx;
        dy += m.dy;
      }
    }
    return std::make_pair(dx, dy);
  };
  const auto first = travel(32767, 0, 0, 0.2);
  const auto later = travel(32767, 0, 1.0, 1.2);
  EXPECT_GT(first.first, 20);
  EXPECT_GT(later.first, 5 * first.first / 2) << "held, it speeds up";
  const auto down = travel(0, 32767, 1.0, 1.2);
  EXPECT_NEAR(down.second / (200.0 * 4 / 3), later.first / 640.0, 0.02);
  const auto soft = travel(-16000, 0, 1.0, 1.2);
  EXPECT_LT(soft.first, 0);
  EXPECT_LT(-soft.first, later.first / 3) << "a small push moves finely";
}

}  // namespace
