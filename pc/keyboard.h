#pragma once
// Keyboard: the BIOS's key buffer. The host puts key presses in (window keys, the script's
// `key`); programs take them out at their own pace. The game uses a key press only to end a
// pause early.
//
//   INT 16h  AH=00h/10h  wait for a key: AH scan code, AL character (0 for function keys)
//            AH=01h/11h  is a key waiting: ZF clear and AX the key (left in the buffer),
//                        ZF set when none
//            AH=02h      shift flags in AL
// A key is one word, scan code high, character low, as the BIOS keeps it. The buffer holds
// 15 keys, as the BIOS's does; further presses are dropped.
#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/regs.h"

namespace pc {

class Machine;

struct KeyboardState {
  static constexpr uint32_t kSlots = 16;
  uint16_t keys[kSlots] = {};
  uint32_t head = 0;  // next key to read
  uint32_t tail = 0;  // next free slot
  uint8_t shift_flags = 0;
  uint32_t pressed = 0;  // keys put in since power-on
};

class Keyboard {
 public:
  Keyboard(Machine& machine, KeyboardState& state) : machine_(machine), state_(state) {}
  // Registers the device's ports and interrupts with the machine; a fresh machine also
  // puts the device into its power-on state.
  void Install(bool fresh);

  // --- What the host uses ---
  // Puts a key into the buffer; false when it is full.
  bool Press(uint16_t key);

  // --- What DOS uses (INT 21h 01h, 06h..08h, 0Bh) ---
  bool HasKey() const;
  // Keys put in since power-on.
  uint32_t pressed() const { return state_.pressed; }
  // The next key, or nothing; takes it out of the buffer.
  std::optional<uint16_t> TakeKey();
  // Waits until a key is there and takes it (a BIOS wait loop: the clock runs, the host
  // is served, the machine may switch off).
  uint16_t WaitKey();

  // The key word of a key name as scripts write it: a single character ("a", "7", "."),
  // or "space", "enter", "escape"/"esc", "tab", "backspace", "f1".."f10", "up", "down",
  // "left", "right", "home", "end", "pageup", "pagedown", "insert", "delete".
  static std::optional<uint16_t> KeyForName(std::string_view name);
  // The key word of a character typed (ASCII), with its scan code as a US keyboard has it.
  static std::optional<uint16_t> KeyForChar(char c);

 private:
  void Service(Regs& r);

  Machine& machine_;
  KeyboardState& state_;
};

}  // namespace pc
