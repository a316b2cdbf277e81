#pragma once
// DOS memory blocks (INT 21h 48h, 49h, 4Ah): a chain of memory control blocks in
// conventional memory, as DOS keeps it, from segment 0800h up to the video memory at A000h.
//
// Each block is preceded by a one-paragraph control block:
//   +0  'M' (another block follows) or 'Z' (the last block)
//   +1  owner: the owner id (PSP) of the program that allocated it, 0 when free
//   +3  size of the block in paragraphs, not counting the control block
// The block a program receives starts at the paragraph after its control block, so its
// segment is the control block's plus one and its offset 0.
//
// The chain lives in the machine's memory, shared by every program of the machine; a child
// program allocates from the same chain, and what it leaves behind is freed when it ends.
#include <cstdint>
#include <vector>

#include "pc/dos_errors.h"

namespace pc {

class Memory;

class DosArena {
 public:
  static constexpr uint16_t kFirstMcb = 0x0800;
  static constexpr uint16_t kEnd = 0xA000;  // first paragraph after conventional memory

  DosArena(Memory& memory, uint16_t& first_mcb) : memory_(memory), first_mcb_(first_mcb) {}

  // One free block from kFirstMcb to kEnd.
  void Reset();
  // First fit. On failure (error 8) `largest` holds the largest free block.
  DosResult<uint16_t> Allocate(uint16_t paragraphs, uint16_t owner, uint16_t* largest);
  // Error 9 when `segment` is not a block of the chain.
  DosStatus Free(uint16_t segment);
  // Grows into the free blocks that follow or gives the tail back. On failure (error 8)
  // `largest` holds the most this block can have.
  DosStatus Resize(uint16_t segment, uint16_t paragraphs, uint16_t* largest);
  // Frees every block whose owner id is `first_owner` or above: the blocks of a program
  // that has ended and of everything it started in turn.
  void FreeOwnedFrom(uint16_t first_owner);
  void FreeOwnedBy(uint16_t owner);
  uint16_t Largest();

  struct Block {
    uint16_t segment = 0;  // of the block itself (control block + 1)
    uint16_t paragraphs = 0;
    uint16_t owner = 0;
  };
  // The chain as it stands; empty when it is damaged.
  std::vector<Block> Blocks() const;
  bool Intact() const;

 private:
  struct Mcb {
    uint16_t seg = 0;
    uint8_t kind = 0;
    uint16_t owner = 0;
    uint16_t size = 0;
  };
  Mcb ReadMcb(uint16_t seg) const;
  void WriteMcb(uint16_t seg, uint8_t kind, uint16_t owner, uint16_t size);
  // Walks the chain; false when it is damaged (error 7).
  bool Walk(std::vector<Mcb>& out) const;
  // Joins free blocks that follow each other.
  bool Coalesce();
  // Splits block `m` to `paragraphs`, the rest becoming a free block.
  void Split(const Mcb& m, uint16_t paragraphs);

  Memory& memory_;
  uint16_t& first_mcb_;
};

}  // namespace pc
