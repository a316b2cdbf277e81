// Keyboard: the BIOS's key buffer and INT 16h.
#include "pc/keyboard.h"

#include <cctype>
#include <string>

#include "pc/machine.h"

namespace pc {

namespace {

// Scan codes of the US layout, by character (lower case and unshifted), for the keys that
// produce one.
constexpr const char* kRow1 = "1234567890-=";  // 02h..0Dh
constexpr const char* kRow2 = "qwertyuiop[]";  // 10h..1Bh
constexpr const char* kRow3 = "asdfghjkl;'`";  // 1Eh..29h
constexpr const char* kRow4 = "zxcvbnm,./";    // 2Ch..35h
// Each shifted row must match its plain row in length and order, since KeyForChar uses one index
// for both and stops at the end of the plain row.
constexpr const char* kShifted1 = "!@#$%^&*()_+";
constexpr const char* kShifted2 = "QWERTYUIOP{}";
constexpr const char* kShifted3 = "ASDFGHJKL:\"~";
constexpr const char* kShifted4 = "ZXCVBNM<>?";

struct NamedKey {
  std::string_view name;
  uint16_t key;
};

// Names are in lower case because KeyForName lowers its input before comparing. Keys without a
// character have a low byte of 0.
constexpr NamedKey kNamed[] = {
    {"space", 0x3920},    {"enter", 0x1C0D},  {"return", 0x1C0D},    {"escape", 0x011B},
    {"esc", 0x011B},      {"tab", 0x0F09},    {"backspace", 0x0E08}, {"f1", 0x3B00},
    {"f2", 0x3C00},       {"f3", 0x3D00},     {"f4", 0x3E00},        {"f5", 0x3F00},
    {"f6", 0x4000},       {"f7", 0x4100},     {"f8", 0x4200},        {"f9", 0x4300},
    {"f10", 0x4400},      {"up", 0x4800},     {"down", 0x5000},      {"left", 0x4B00},
    {"right", 0x4D00},    {"home", 0x4700},   {"end", 0x4F00},       {"pageup", 0x4900},
    {"pagedown", 0x5100}, {"insert", 0x5200}, {"delete", 0x5300},
};

}  // namespace

void Keyboard::Install(bool fresh) {
  // The handler is registered on every call, but the buffer is cleared only for a fresh machine,
  // so keys already waiting survive a later Install.
  machine_.InstallBuiltin(0x16, [this](Regs& r) { Service(r); });
  if (!fresh) return;
  state_ = KeyboardState{};
}

bool Keyboard::Press(uint16_t key) {
  Locked lock(machine_);
  // head and tail count up without being wrapped to the buffer; their difference is the number of
  // waiting keys, and the remainder by 16 picks the slot. With head 2 and tail 17, 15 keys wait
  // and the press is refused.
  if (state_.tail - state_.head >= KeyboardState::kSlots - 1) return false;
  state_.keys[state_.tail % KeyboardState::kSlots] = key;
  ++state_.tail;
  ++state_.pressed;
  return true;
}

bool Keyboard::HasKey() const { return state_.head != state_.tail; }

std::optional<uint16_t> Keyboard::TakeKey() {
  Locked lock(machine_);
  if (state_.head == state_.tail) return std::nullopt;
  const uint16_t key = state_.keys[state_.head % KeyboardState::kSlots];
  ++state_.head;
  return key;
}

uint16_t Keyboard::WaitKey() {
  for (;;) {
    // TakeKey releases the lock on return, so it isn't held during the poll and Press can add a
    // key between tries.
    if (auto key = TakeKey()) return *key;
    machine_.Poll();
    machine_.clock().ProgramRead();
  }
}

void Keyboard::Service(Regs& r) {
  switch (r.ah()) {
    case 0x00:
    case 0x10:
      r.ax = WaitKey();
      break;
    case 0x01:
    case 0x11:
      if (HasKey()) {
        // head stays put, so a following AH=00h returns this same key.
        r.ax = state_.keys[state_.head % KeyboardState::kSlots];
        r.flags &= uint16_t(~kZeroFlag);
      } else {
        r.flags |= kZeroFlag;
      }
      break;
    case 0x02:
      r.set_al(state_.shift_flags);
      break;
    default:
      break;
  }
}

std::optional<uint16_t> Keyboard::KeyForChar(char c) {
  const struct {
    const char* plain;
    const char* shifted;
    uint8_t first_scan;
  } rows[] = {{kRow1, kShifted1, 0x02},
              {kRow2, kShifted2, 0x10},
              {kRow3, kShifted3, 0x1E},
              {kRow4, kShifted4, 0x2C}};
  for (const auto& row : rows) {
    for (int i = 0; row.plain[i]; ++i) {
      if (row.plain[i] == c || row.shifted[i] == c) {
        // For 'S', index 1 of the third row gives scan code 1Eh + 1 = 1Fh and the word 1F53h; 's'
        // gives 1F73h.
        return uint16_t((row.first_scan + i) << 8 | uint8_t(c));
      }
    }
  }
  switch (c) {
    case ' ':
      return 0x3920;
    case '\\':
      return 0x2B5C;
    case '|':
      return 0x2B7C;
    case '\r':
      return 0x1C0D;
    default:
      return std::nullopt;
  }
}

std::optional<uint16_t> Keyboard::KeyForName(std::string_view name) {
  // Single characters skip the lowering below, so "A" stays distinct from "a".
  if (name.size() == 1) return KeyForChar(name[0]);
  std::string lower(name);
  // The cast keeps bytes above 7Fh from reaching tolower as negative values, for which it is
  // undefined.
  for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  for (const NamedKey& k : kNamed) {
    if (k.name == lower) return k.key;
  }
  return std::nullopt;
}

}  // namespace pc
