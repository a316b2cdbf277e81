// pcdemo: a small program of the machine's own, not of the game. It shows that the machine
// works as its programs expect: mode 13h, the DAC, video memory, text on the BIOS grid, the
// mouse driver, the speaker through the PIT, the clock, and a second program started through
// DOS that draws on the same screen and ends.
//
// Everything goes through the machine's interfaces (INT 10h, 16h, 1Ah, 21h, 33h, the ports),
// as a DOS program's would. The copy started by the first one knows it is the child by a
// word in the BIOS's inter-program area (0040:00F0h), which its parent sets before the start.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/run.h"
#include "pc/line.h"
#include "pc/machine.h"

namespace {

constexpr uint16_t kVideo = 0xA000;
constexpr uint16_t kChildMark = 0xC41D;  // at 0040:00F0h: "you are the child"

// Palette: 16..79 grey, 80..143 red, 144..207 green, 208..255 blue, ramps of the DAC.
constexpr uint8_t kGrey = 16, kRed = 80, kGreen = 144, kBlue = 208;
constexpr uint8_t kWhite = 15, kYellow = 14, kCyan = 11, kBlack = 0;

struct Button {
  int x1, y1, x2, y2;  // pixels
  const char* label;
  int row, col;  // the label's grid cell (1-based)
};
constexpr Button kStartChild{8, 148, 111, 163, "start child", 20, 3};
constexpr Button kBeep{120, 148, 199, 163, "beep", 20, 18};
constexpr Button kQuit{208, 148, 311, 163, "quit", 20, 31};
constexpr Button kDots{8, 80, 151, 139, "", 0, 0};

class Demo {
 public:
  explicit Demo(pc::Machine& m) : m_(m) {}

  int Main();

 private:
  int Parent();
  int Child();

  void Int(uint8_t n, pc::Regs& r) { m_.Int(n, r); }
  void SetMode(uint8_t mode) {
    pc::Regs r;
    r.ax = mode;
    Int(0x10, r);
  }
  void SetDac(uint8_t index, uint8_t r6, uint8_t g6, uint8_t b6) {
    m_.Out(0x3C8, index);
    m_.Out(0x3C9, r6);
    m_.Out(0x3C9, g6);
    m_.Out(0x3C9, b6);
  }
  void Pixel(int x, int y, uint8_t c) {
    if (x < 0 || x >= 320 || y < 0 || y >= 200) return;
    m_.memory().Write8(kVideo, uint16_t(y * 320 + x), c);
  }
  void Box(int x1, int y1, int x2, int y2, uint8_t c) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) Pixel(x, y, c);
  }
  void Frame(int x1, int y1, int x2, int y2, uint8_t c) {
    Line(x1, y1, x2, y1, c);
    Line(x2, y1, x2, y2, c);
    Line(x2, y2, x1, y2, c);
    Line(x1, y2, x1, y1, c);
  }
  void Line(int x1, int y1, int x2, int y2, uint8_t c) {
    pc::ForEachLinePoint(x1, y1, x2, y2, [&](int x, int y) { Pixel(x, y, c); });
  }
  // Text on the BIOS grid at row, column (1-based), in colour c.
  void Print(int row, int col, const std::string& text, uint8_t c) {
    for (size_t i = 0; i < text.size(); ++i) {
      pc::Regs at;
      at.ax = 0x0200;
      at.dx = uint16_t((row - 1) << 8 | (col - 1 + int(i)));
      Int(0x10, at);
      pc::Regs ch;
      ch.ax = uint16_t(0x0900 | uint8_t(text[i]));
      ch.bx = c;
      ch.cx = 1;
      Int(0x10, ch);
    }
  }
  uint32_t Ticks() {
    pc::Regs r;
    Int(0x1A, r);
    return uint32_t(r.cx) << 16 | r.dx;
  }
  void Delay(double seconds) {
    const uint32_t start = Ticks();
    const auto ticks = uint32_t(seconds * 18.2065 + 0.5);
    while (Ticks() - start < ticks) {
    }
  }
  // A tone through counter 2 of the PIT and port 61h, as BASIC's SOUND makes it.
  void Tone(int hz, double seconds) {
    const uint16_t count = uint16_t(1193182 / hz);
    m_.Out(0x43, 0xB6);
    m_.Out(0x42, uint8_t(count));
    m_.Out(0x42, uint8_t(count >> 8));
    m_.Out(0x61, uint8_t(m_.In(0x61) | 0x03));
    Delay(seconds);
    m_.Out(0x61, uint8_t(m_.In(0x61) & ~0x03));
  }
  struct Mouse {
    int buttons = 0, x = 0, y = 0;
  };
  Mouse ShowPoll() {
    pc::Regs show;
    show.ax = 1;
    Int(0x33, show);
    pc::Regs r;
    r.ax = 3;
    Int(0x33, r);
    return {r.bx, r.cx, r.dx};
  }
  void Hide() {
    pc::Regs r;
    r.ax = 2;
    Int(0x33, r);
  }
  bool KeyWaiting() {
    pc::Regs r;
    r.ax = 0x0100;
    Int(0x16, r);
    if (r.flags & pc::kZeroFlag) return false;
    pc::Regs take;
    Int(0x16, take);
    return true;
  }
  static bool Inside(const Button& b, const Mouse& ms) {
    const int px = ms.x / 2;
    return px >= b.x1 && px <= b.x2 && ms.y >= b.y1 && ms.y <= b.y2;
  }
  void DrawButton(const Button& b, bool pressed) {
    Box(b.x1, b.y1, b.x2, b.y2, pressed ? uint8_t(kGrey + 60) : uint8_t(kGrey + 20));
    Frame(b.x1, b.y1, b.x2, b.y2, kWhite);
    Print(b.row, b.col, b.label, pressed ? kBlack : kYellow);
  }
  void TestCard();
  int RunChild();

  pc::Machine& m_;
};

int Demo::Main() {
  pc::Memory& mem = m_.memory();
  if (mem.Read16(0x0040, 0x00F0) == kChildMark) {
    mem.Write16(0x0040, 0x00F0, 0);
    return Child();
  }
  return Parent();
}

void Demo::TestCard() {
  SetMode(0x13);
  for (int i = 0; i < 64; ++i) {
    SetDac(uint8_t(kGrey + i), uint8_t(i), uint8_t(i), uint8_t(i));
    SetDac(uint8_t(kRed + i), uint8_t(i), 0, 0);
    SetDac(uint8_t(kGreen + i), 0, uint8_t(i), 0);
    if (i < 48) SetDac(uint8_t(kBlue + i), 0, 0, uint8_t(15 + i));
  }
  Print(1, 2, "pcdemo - the machine's test card", kWhite);
  // The DAC's ramps, one column a step.
  for (int x = 0; x < 256; ++x) {
    const int level = x / 4;
    Line(32 + x, 12, 32 + x, 19, uint8_t(kGrey + level));
    Line(32 + x, 20, 32 + x, 27, uint8_t(kRed + level));
    Line(32 + x, 28, 32 + x, 35, uint8_t(kGreen + level));
    Line(32 + x, 36, 32 + x, 43, uint8_t(kBlue + level * 47 / 63));
  }
  // The sixteen colours of the BIOS palette as boxes.
  for (int i = 0; i < 16; ++i) Box(8 + i * 19, 48, 8 + i * 19 + 15, 59, uint8_t(i));
  Print(9, 2, "left: a dot  right: a tone", kWhite);
  Print(9, 30,
        "Gr\x81\xE1"
        "e \x84\x94\x81",
        kYellow);  // umlauts of code page 437
  // A fan of lines to put dots on, and the frame the child program draws into.
  Frame(kDots.x1, kDots.y1, kDots.x2, kDots.y2, kWhite);
  for (int i = 0; i <= 12; ++i) Line(10, 137, 10 + i * 11, 82, uint8_t(kRed + 20 + i * 3));
  Frame(168, 80, 311, 139, kCyan);
  DrawButton(kStartChild, false);
  DrawButton(kBeep, false);
  DrawButton(kQuit, false);
}

int Demo::Parent() {
  TestCard();
  Tone(880, 0.1);
  int last_x = -1, last_y = -1, last_b = -1;
  for (;;) {
    const Mouse ms = ShowPoll();
    if (ms.x != last_x || ms.y != last_y || ms.buttons != last_b) {
      char status[48];
      std::snprintf(status, sizeof status, "x %3d  y %3d  buttons %d ", ms.x, ms.y, ms.buttons);
      Hide();
      Print(24, 2, status, kCyan);
      last_x = ms.x;
      last_y = ms.y;
      last_b = ms.buttons;
    }
    if (KeyWaiting()) return 0;
    if (ms.buttons == 1 && Inside(kQuit, ms)) {
      Hide();
      DrawButton(kQuit, true);
      Tone(440, 0.05);
      return 0;
    }
    if (ms.buttons == 1 && Inside(kBeep, ms)) {
      Hide();
      DrawButton(kBeep, true);
      Tone(1200, 0.15);
      DrawButton(kBeep, false);
    } else if (ms.buttons == 1 && Inside(kStartChild, ms)) {
      Hide();
      DrawButton(kStartChild, true);
      const int code = RunChild();
      char line[41];
      if (code < 0) {
        std::snprintf(line, sizeof line, "the child did not start     ");
      } else {
        std::snprintf(line, sizeof line, "the child ended: code %d   ", code);
      }
      Print(22, 2, line, kWhite);
      DrawButton(kStartChild, false);
    } else if (ms.buttons == 1 && ms.x / 2 > kDots.x1 + 1 && ms.x / 2 < kDots.x2 - 1 &&
               ms.y > kDots.y1 + 1 && ms.y < kDots.y2 - 1) {
      Hide();
      Box(ms.x / 2 - 1, ms.y - 1, ms.x / 2 + 1, ms.y + 1, kYellow);
    } else if (ms.buttons == 2) {
      Tone(300 + ms.x, 0.05);
    }
  }
}

int Demo::RunChild() {
  // The program's own file, in the game directory, with an empty parameter block.
  pc::Memory& mem = m_.memory();
  pc::Regs alloc;
  alloc.ax = 0x4800;
  alloc.bx = 4;  // 64 bytes
  Int(0x21, alloc);
  if (alloc.carry()) return -1;
  const uint16_t seg = alloc.ax;
  const char name[] = "PCDEMO";
  mem.Write(seg, 0, name, sizeof name);
  mem.Fill(seg, 0x20, 0, 14);
  mem.Write16(0x0040, 0x00F0, kChildMark);
  pc::Regs r;
  r.ax = 0x4B00;
  r.ds = seg;
  r.dx = 0;
  r.es = seg;
  r.bx = 0x20;
  Int(0x21, r);
  mem.Write16(0x0040, 0x00F0, 0);
  pc::Regs free;
  free.ax = 0x4900;
  free.es = seg;
  Int(0x21, free);
  if (r.carry()) return -1;
  pc::Regs code;
  code.ax = 0x4D00;
  Int(0x21, code);
  return code.al();
}

int Demo::Child() {
  // The child draws on its parent's screen: rings of boxes in the right-hand frame.
  Hide();
  for (int i = 0; i < 10; ++i) {
    Frame(176 + i * 6, 84 + i * 2, 303 - i * 6, 123 - i * 2, uint8_t(kGreen + 20 + i * 4));
  }
  Print(17, 23, "child running", kGreen + 63);
  Tone(660, 0.05);
  Delay(1.0);
  Print(17, 23, "child done   ", kGreen + 63);
  return 7;
}

}  // namespace

int main(int argc, char** argv) {
  // The copy that EXEC starts is this program, linked into itself under its file's name.
  pc::LinkedPrograms::Module().Add("PCDEMO", [](pc::Machine& child) {
    return host::RunChild(child, [](pc::Machine& m) { return Demo(m).Main(); });
  });
  return host::RunProgram(argc, argv, [](pc::Machine& m) { return Demo(m).Main(); });
}
