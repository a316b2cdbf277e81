// The runtime's frame: the program's data segment, END, the error report, tones, the timer,
// the date, keys and the shell.
#include "rt/runtime.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "rt/catalogue.h"

namespace rt {

namespace {
constexpr uint16_t kDataParagraphs = 0x1000;  // 64 KiB
constexpr uint16_t kScratchOffset = 0x0000;
constexpr size_t kScratchSize = 0x0400;
constexpr double kTicksPerSecond = 1193180.0 / 65536.0;
}  // namespace

Runtime::Runtime(pc::Machine& machine) : machine_(machine) {
  pc::Regs r;
  r.ax = 0x4800;
  r.bx = kDataParagraphs;
  machine_.Int(0x21, r);
  if (!r.carry()) data_seg_ = r.ax;
  pc::Regs mode;
  mode.ax = 0x0F00;
  machine_.Int(0x10, mode);
  mode_ = mode.al() == 0x13 ? 13 : mode.al() == 0x12 ? 12 : 0;
  const pc::MachineOptions& o = machine_.options();
  SetEditionLanguage(std::string_view(o.language, strnlen(o.language, sizeof o.language)));
  if (!o.language[0]) {
    ClearCatalogue();
  } else if (data_seg_) {
    LoadEditionTexts();
  }
}

void Runtime::LoadEditionTexts() {
  // The catalogue lies in the edition's folder, which DOS reads before the game's own. One
  // that is missing or damaged leaves the texts in code German; the game goes on.
  constexpr size_t kMaxCatalogue = 1 << 20;
  bool missing = false;
  std::string bytes;
  uint16_t handle = 0;
  try {
    handle = DosOpen(kCatalogueFile, 0, &missing);
    if (missing) {
      std::fprintf(stderr, "orvane: the edition has no %s; its texts stay German\n",
                   kCatalogueFile);
      return;
    }
    uint8_t chunk[4096];
    for (;;) {
      const size_t n = DosRead(handle, chunk, sizeof chunk);
      bytes.append(reinterpret_cast<const char*>(chunk), n);
      if (n < sizeof chunk || bytes.size() > kMaxCatalogue) break;
    }
    DosClose(handle);
  } catch (const RuntimeError&) {
    if (handle) DosClose(handle);
    bytes.clear();
  }
  if (bytes.size() > kMaxCatalogue || !LoadCatalogue(bytes)) {
    std::fprintf(stderr, "orvane: %s is damaged; the texts stay German\n", kCatalogueFile);
  }
}

Runtime::~Runtime() {
  try {
    CloseAll();
    if (data_seg_) {
      pc::Regs r;
      r.ax = 0x4900;
      r.es = data_seg_;
      machine_.Int(0x21, r);
    }
  } catch (...) {
    // The machine was switched off while we tidied up: nothing left to tidy.
  }
}

int Runtime::Main(pc::Machine& machine, const std::function<void(Runtime&)>& body) {
  Runtime rt(machine);
  if (!rt.data_seg_) {
    std::fprintf(stderr, "orvane: not enough memory for the program\n");
    return 1;
  }
  try {
    body(rt);
  } catch (const RuntimeError& e) {
    rt.ShowError(e.code);
    return 0;
  } catch (const pc::ProgramExit& e) {
    rt.CloseAll();
    return e.code;
  }
  rt.CloseAll();
  return 0;
}

void Runtime::End(int code) {
  CloseAll();
  throw pc::ProgramExit{code};
}

void Runtime::ShowError(ErrorCode code) {
  // Close first: whatever was written reaches the disk.
  try {
    CloseAll();
  } catch (const RuntimeError&) {
  }
  std::string text = ErrorText(code);
  Color(mode_ == 0 ? 7 : 15);
  NewLine();
  Print(text);
  Print(Tr("Weiter mit beliebiger Taste"), false);
  // Wait for a key or a mouse button, for a few seconds at most. A button still down from
  // the click that led here counts only once it has been let go: else the message would be
  // gone before it could be read.
  const uint64_t until = machine_.clock().NowNs() + 5'000'000'000ull;
  bool held = true;
  while (machine_.clock().NowNs() < until) {
    if (!Inkey().empty()) break;
    pc::Regs m;
    m.ax = 3;
    machine_.Int(0x33, m);
    if (m.bx == 0) {
      held = false;
    } else if (!held) {
      break;
    }
  }
}

pc::FarPtr Runtime::Scratch(const std::string& text) {
  const size_t n = std::min(text.size(), kScratchSize - 1);
  machine_.memory().Write(data_seg_, kScratchOffset, text.data(), n);
  machine_.memory().Write8(data_seg_, uint16_t(kScratchOffset + n), 0);
  return {data_seg_, kScratchOffset};
}

void Runtime::WaitTicks(double ticks) {
  const uint64_t until =
      machine_.clock().NowNs() + uint64_t(ticks / kTicksPerSecond * 1e9);
  while (machine_.clock().NowNs() < until) machine_.Spin(1000);
}

void Runtime::Sound(double frequency_hz, double ticks) {
  if (frequency_hz < 37 || frequency_hz > 32767) throw RuntimeError{ErrorCode::kIllegalCall};
  const uint16_t divisor = uint16_t(std::lround(1193180.0 / frequency_hz));
  machine_.Out(0x43, 0xB6);
  machine_.Out(0x42, uint8_t(divisor));
  machine_.Out(0x42, uint8_t(divisor >> 8));
  machine_.Out(0x61, uint8_t(machine_.In(0x61) | 0x03));
  WaitTicks(ticks);
  machine_.Out(0x61, uint8_t(machine_.In(0x61) & ~0x03));
}

void Runtime::Beep() { Sound(800, 4.5); }

float Runtime::Timer() {
  pc::Regs r;
  r.ax = 0x0000;
  machine_.Int(0x1A, r);
  const uint32_t ticks = (uint32_t(r.cx) << 16) | r.dx;
  return float(ticks / kTicksPerSecond);
}

std::string Runtime::Date() {
  pc::Regs r;
  r.ax = 0x2A00;
  machine_.Int(0x21, r);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u-%02u-%04u", unsigned(r.dh()), unsigned(r.dl()),
                unsigned(r.cx));
  return buf;
}

std::string Runtime::Inkey() {
  pc::Regs r;
  r.ax = 0x0100;
  machine_.Int(0x16, r);
  if (r.flags & pc::kZeroFlag) return "";
  pc::Regs k;
  k.ax = 0x0000;
  machine_.Int(0x16, k);
  if (k.al() == 0) return std::string("\0", 1) + char(k.ah());
  return std::string(1, char(k.al()));
}

int Runtime::Shell(const std::string& command) {
  // The command is a program of the game directory; there is no command interpreter to
  // hand a line to, so nothing in it can run anything else.
  std::string name = command;
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  while (!name.empty() && name.back() == ' ') name.pop_back();
  const pc::FarPtr p = Scratch(name);
  pc::Regs r;
  r.ax = 0x4B00;
  r.ds = p.seg;
  r.dx = p.off;
  r.es = data_seg_;
  r.bx = uint16_t(kScratchOffset + kScratchSize);  // an empty parameter block
  machine_.memory().Fill(data_seg_, r.bx, 0, 14);
  machine_.Int(0x21, r);
  if (r.carry()) return -1;
  pc::Regs code;
  code.ax = 0x4D00;
  machine_.Int(0x21, code);
  return code.al();
}

}  // namespace rt
