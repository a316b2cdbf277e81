#pragma once
// VGA: mode 13h (linear, in the memory array itself), the unchained 256-colour layout and the
// 16-colour planar modes (four planes of 64 KiB behind the A000h window), 80x25 text, the DAC
// and the attribute controller's palette registers.
//
// Ports:
//   3C0h      attribute controller: index and data alternate (3DAh read resets to index);
//             registers 00h..0Fh are the 16 palette registers (6-bit DAC indices)
//   3C1h      attribute data read
//   3C4h/3C5h sequencer index/data: 02h map mask (planes written), 04h memory mode
//             (bit 3 chain-4: set in mode 13h, cleared for the unchained layout)
//   3C6h      DAC pixel mask (kept, not applied)
//   3C7h      DAC read index (write); DAC state (read)
//   3C8h      DAC write index
//   3C9h      DAC data: R, G, B of 6 bits each; after B the index moves on, 255 wraps to 0
//   3CEh/3CFh graphics controller index/data: 00h set/reset, 01h enable set/reset,
//             03h rotate count (bits 0-2) and function (bits 3-4: none, AND, OR, XOR),
//             04h read map select, 05h mode (bits 0-1 write mode, bit 3 read mode), 08h bit mask
//   3D4h/3D5h CRTC index/data: 0Ch/0Dh start address, 13h row offset (words)
//   3DAh      input status: bit 3 vertical retrace and bit 0 display disabled, toggling
//             on every read so that wait loops end
//
// In the planar layouts a read from A000h loads the four latches and returns plane `read map`
// (read mode 0) or the colour-compare bits (read mode 1, compare against set/reset, all
// planes); a write goes to the planes in the map mask through the write mode. Write mode 0:
// the byte is rotated, each plane takes set/reset where enabled, is combined with its latch by
// the function, and only the bit mask's bits come from the result, the rest from the latch.
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "pc/regs.h"

namespace pc {

class Machine;

struct VgaState {
  uint8_t mode = 0x03;
  uint8_t planes[4][65536] = {};
  uint8_t dac[256][3] = {};  // 6-bit components
  std::atomic<uint32_t> change_count{0};

  uint8_t seq_index = 0;
  uint8_t seq[8] = {0x03, 0x00, 0x0F, 0x00, 0x02, 0, 0, 0};
  uint8_t gc_index = 0;
  uint8_t gc[9] = {0, 0, 0, 0, 0, 0, 0, 0x0F, 0xFF};
  uint8_t latch[4] = {};
  uint8_t attr_index = 0;
  uint8_t attr_flip = 0;  // 0: the next 3C0h write is an index
  uint8_t attr[21] = {};
  uint8_t crtc_index = 0;
  uint8_t crtc[25] = {};
  uint8_t misc = 0x63;
  uint8_t pel_mask = 0xFF;
  uint8_t dac_write_index = 0;
  uint8_t dac_write_part = 0;
  uint8_t dac_read_index = 0;
  uint8_t dac_read_part = 0;
  uint8_t dac_reading = 0;  // the state 3C7h reports: 3 after a read index, 0 after a write
  uint8_t pending[3] = {};  // components of the entry being written
  uint8_t retrace = 0;
};

// The screen as the player sees it: one palette index a pixel and the palette as 8-bit RGB.
// Text mode comes as 640x200 with the 8x8 font; 16-colour modes give the DAC index that the
// pixel's palette register selects.
struct Snapshot {
  int width = 0;
  int height = 0;
  uint8_t mode = 0;
  std::vector<uint8_t> pixels;
  std::array<uint8_t, 768> rgb{};
  uint8_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

class Vga {
 public:
  Vga(Machine& machine, VgaState& state) : machine_(machine), state_(state) {}
  void Install(bool fresh);

  // --- What memory uses for A000h ---
  // True when A000h accesses go through the sequencer and graphics controller.
  bool Planar() const;
  uint8_t ReadWindow(uint16_t off);
  // Writes through the planar logic; true when a plane's byte changed.
  bool WriteWindow(uint16_t off, uint8_t v);
  // Counts a change of what the screen shows (video memory, the DAC, the palette registers,
  // the start address). Writes that leave everything as it was do not count, so the host
  // tells a still screen from a moving one by the count alone.
  void NoteChange() { state_.change_count.fetch_add(1, std::memory_order_relaxed); }
  uint32_t change_count() const { return state_.change_count.load(std::memory_order_relaxed); }

  // --- What the video BIOS uses ---
  // Programs the registers, the DAC and the palette registers for a BIOS mode as the mode
  // set does; clears video memory unless `keep_memory` (mode number bit 7).
  void SetMode(uint8_t mode, bool keep_memory = false);
  uint8_t mode() const { return state_.mode; }
  // INT 10h AH=10h, the palette functions: 00h set one palette register (BL index, BH value),
  // 01h overscan, 02h all 16 + overscan from ES:DX, 07h read one (BH), 09h read all to ES:DX,
  // 10h set one DAC entry (BX index, DH R, CH G, CL B), 12h set a block (BX first, CX count,
  // ES:DX 3 bytes each), 15h read one, 17h read a block.
  void PaletteService(Regs& r);
  void SetDac(uint8_t index, uint8_t r, uint8_t g, uint8_t b);
  void SetPaletteRegister(uint8_t index, uint8_t value);
  const uint8_t* dac(uint8_t index) const { return state_.dac[index]; }
  uint8_t palette_register(uint8_t index) const { return state_.attr[index & 0x0F]; }
  const uint8_t* plane(int p) const { return state_.planes[p & 3]; }
  uint8_t* plane(int p) { return state_.planes[p & 3]; }

  // --- Ports ---
  uint8_t PortRead(uint16_t port);
  void PortWrite(uint16_t port, uint8_t value);

  Snapshot Snap() const;

 private:
  bool Chain4() const { return (state_.seq[4] & 0x08) != 0; }
  bool Graphics() const;
  void SetChain4(bool on);
  uint16_t StartAddress() const;
  int RowBytes() const;
  uint32_t PlanesAt(uint16_t off) const {
    return uint32_t(state_.planes[0][off]) | uint32_t(state_.planes[1][off]) << 8 |
           uint32_t(state_.planes[2][off]) << 16 | uint32_t(state_.planes[3][off]) << 24;
  }

  Machine& machine_;
  VgaState& state_;
};

}  // namespace pc
