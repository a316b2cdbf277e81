#pragma once
// DOSCALL: the program's direct way to DOS for the music module and the voice driver
// loader. Memory blocks, files by handle, reads and writes of far memory of any size, and a
// test whether a file exists. Every service goes through DosInt21 with a block of ten
// register words; every failure is a 0 result, and nothing is reported.
//
// File names travel to DOS through a small name area of the module in machine memory (a DOS
// block of its own, taken at the first name). DosOpen, DosCreate and DosFileExists append a
// character 0 to the caller's string, as the module always did: DOS then sees a
// zero-terminated name, and the caller's string keeps the 0 afterwards.
#include <cstdint>
#include <string>

#include "pc/machine.h"

namespace sound {

// The register block: the machine's own, AX BX CX DX BP SI DI FLAGS DS ES. FLAGS is output
// only; its bit 0, the carry, is DOS's failure flag.
using DosRegs = pc::Regs;
static_assert(sizeof(DosRegs) == 20, "ten 16-bit words");

class DosCall {
 public:
  // The largest chunk one DOS read or write takes.
  static constexpr uint16_t kChunk = 16384;

  explicit DosCall(pc::Machine& machine) : machine_(machine) {}
  ~DosCall();
  DosCall(const DosCall&) = delete;
  DosCall& operator=(const DosCall&) = delete;

  // Loads AX..DI, DS and ES from `in` (not FLAGS), calls INT 21h, stores all ten words.
  void DosInt21(const DosRegs& in, DosRegs& out);

  // 48h: a block of `paragraphs`; its segment, or 0.
  uint16_t DosAlloc(uint16_t& paragraphs);
  // 49h.
  void DosFree(uint16_t& segment);
  // 3D00h, read only: the handle, or 0.
  uint16_t DosOpen(std::string& name);
  // 3Ch with the archive attribute: the handle, or 0.
  uint16_t DosCreate(std::string& name);
  // 3Eh.
  void DosClose(uint16_t& handle);
  // 3Fh / 40h in chunks of at most 16384 bytes, the address normalised before each, so any
  // amount of far memory moves. 1 when all of it moved, else 0. On return `count` is 0 and
  // `segment`:`offset` points past the last byte moved (after a failure: at the start of the
  // chunk that failed).
  int16_t DosReadFar(uint16_t& handle, uint16_t& offset, uint16_t& segment, uint32_t& count);
  int16_t DosWriteFar(uint16_t& handle, uint16_t& offset, uint16_t& segment, uint32_t& count);
  // 4Eh with the archive attribute: 1 when a matching file exists (directories do not count).
  int16_t DosFileExists(std::string& name);
  // 4202h then 4200h: the file's length, 0 when the first seek fails.
  uint32_t DosFileSize(uint16_t handle);

  static uint16_t NormSeg(uint16_t segment, uint16_t offset) {
    return uint16_t(segment + offset / 16);
  }
  static uint16_t NormOfs(uint16_t offset) { return offset & 0x0F; }

  // Creative's voice driver "CT-VOICE.DRV", from the card's directory (the SOUND
  // variable) or the current one, loaded whole into a block: its segment, or 0.
  uint16_t LoadVoiceDriver();

  pc::Machine& machine() { return machine_; }

 private:
  int16_t TransferFar(uint8_t function, uint16_t& handle, uint16_t& offset, uint16_t& segment,
                      uint32_t& count);
  // Appends the 0 to `name` and copies it into the name area: DS:DX for DOS. False when the
  // area cannot be had or the name does not fit.
  bool PlaceName(std::string& name, DosRegs& in);
  // Prints a line on the text screen through DOS.
  void PrintLine(const std::string& text);

  static constexpr uint16_t kNameAreaParagraphs = 0x10;  // 256 bytes

  pc::Machine& machine_;
  uint16_t name_area_ = 0;
};

}  // namespace sound
