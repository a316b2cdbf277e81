// DOS memory blocks: the chain of memory control blocks in conventional memory.
#include "pc/dos_memory.h"

#include "pc/memory.h"

namespace pc {

namespace {
constexpr uint8_t kMore = 'M';
constexpr uint8_t kLast = 'Z';
}  // namespace

DosArena::Mcb DosArena::ReadMcb(uint16_t seg) const {
  return Mcb{seg, memory_.Read8(seg, 0), memory_.Read16(seg, 1), memory_.Read16(seg, 3)};
}

// Writes the whole 16-byte paragraph: five bytes of fields, then 11 zero bytes. Changes of owner
// alone skip this and write only the word at offset 1, so the kind and size stay as they are.
void DosArena::WriteMcb(uint16_t seg, uint8_t kind, uint16_t owner, uint16_t size) {
  memory_.Write8(seg, 0, kind);
  memory_.Write16(seg, 1, owner);
  memory_.Write16(seg, 3, size);
  memory_.Fill(seg, 5, 0, 11);
}

void DosArena::Reset() {
  first_mcb_ = kFirstMcb;
  // The control block itself takes one paragraph, so the free block has A000h - 0800h - 1 = 97FFh
  // paragraphs.
  WriteMcb(kFirstMcb, kLast, 0, uint16_t(kEnd - kFirstMcb - 1));
}

// The blocks lie in memory that programs can write, so each control block is checked before its
// size is followed. On false, `out` may still hold the blocks read before the damage.
bool DosArena::Walk(std::vector<Mcb>& out) const {
  out.clear();
  uint32_t seg = first_mcb_;
  if (seg == 0) return false;
  while (seg < kEnd) {
    const Mcb m = ReadMcb(uint16_t(seg));
    if (m.kind != kMore && m.kind != kLast) return false;
    // Computed in 32 bits: a damaged size such as FFFFh at segment 9000h gives 19000h and fails
    // the check below, where 16 bits would wrap back into the chain.
    const uint32_t next = seg + 1 + m.size;
    if (next > kEnd) return false;
    out.push_back(m);
    if (m.kind == kLast) return true;
    seg = next;
  }
  return false;  // an 'M' block that runs into video memory
}

bool DosArena::Intact() const {
  std::vector<Mcb> chain;
  return Walk(chain);
}

bool DosArena::Coalesce() {
  std::vector<Mcb> chain;
  if (!Walk(chain)) return false;
  for (size_t i = 0; i < chain.size(); ++i) {
    if (chain[i].owner != 0) continue;
    size_t j = i + 1;
    uint32_t size = chain[i].size;
    uint8_t kind = chain[i].kind;
    while (j < chain.size() && chain[j].owner == 0) {
      // The extra paragraph is the control block swallowed by the join: free blocks of 10h and 20h
      // become one of 31h.
      size += chain[j].size + 1u;
      // The joined block takes the kind of the last one in the run, so a 'Z' at the end of the
      // chain is not lost.
      kind = chain[j].kind;
      ++j;
    }
    if (j != i + 1) WriteMcb(chain[i].seg, kind, 0, uint16_t(size));
    i = j - 1;
  }
  return true;
}

void DosArena::Split(const Mcb& m, uint16_t paragraphs) {
  if (m.size <= paragraphs) return;
  const uint16_t rest_seg = uint16_t(m.seg + 1 + paragraphs);
  // The rest inherits the kind and pays for its own control block. Cutting a 100h block at 0800h
  // to 40h leaves BFh paragraphs at 0841h. A surplus of one paragraph becomes a free block of size
  // 0.
  WriteMcb(rest_seg, m.kind, 0, uint16_t(m.size - paragraphs - 1));
  WriteMcb(m.seg, kMore, m.owner, paragraphs);
}

DosResult<uint16_t> DosArena::Allocate(uint16_t paragraphs, uint16_t owner, uint16_t* largest) {
  if (largest) *largest = 0;
  if (!Coalesce()) return DosError::kArenaTrashed;
  std::vector<Mcb> chain;
  Walk(chain);
  uint16_t biggest = 0;
  for (const Mcb& m : chain) {
    if (m.owner != 0) continue;
    if (m.size >= paragraphs) {
      Split(m, paragraphs);
      // The owner goes in after the split, which writes the control block with the old owner 0. An
      // `owner` of 0 would leave the block free.
      memory_.Write16(m.seg, 1, owner);
      return uint16_t(m.seg + 1);
    }
    if (m.size > biggest) biggest = m.size;
  }
  if (largest) *largest = biggest;
  return DosError::kNotEnoughMemory;
}

DosStatus DosArena::Free(uint16_t segment) {
  std::vector<Mcb> chain;
  if (!Walk(chain)) return DosError::kArenaTrashed;
  for (const Mcb& m : chain) {
    if (uint16_t(m.seg + 1) != segment) continue;
    memory_.Write16(m.seg, 1, 0);
    Coalesce();
    return DosOk();
  }
  return DosError::kInvalidBlock;
}

DosStatus DosArena::Resize(uint16_t segment, uint16_t paragraphs, uint16_t* largest) {
  if (largest) *largest = 0;
  if (!Coalesce()) return DosError::kArenaTrashed;
  std::vector<Mcb> chain;
  Walk(chain);
  for (size_t i = 0; i < chain.size(); ++i) {
    Mcb m = chain[i];
    if (uint16_t(m.seg + 1) != segment) continue;
    if (paragraphs <= m.size) {
      Split(m, paragraphs);
      // The tail just cut off may lie before another free block.
      Coalesce();
      return DosOk();
    }
    uint32_t room = m.size;
    // One neighbour is enough to look at, since Coalesce has already joined each run of free
    // blocks.
    const bool next_free = i + 1 < chain.size() && chain[i + 1].owner == 0;
    if (next_free) room += chain[i + 1].size + 1u;
    if (paragraphs > room) {
      if (largest) *largest = uint16_t(room);
      return DosError::kNotEnoughMemory;
    }
    // Here `paragraphs` exceeds the old size but not `room`, so the next block exists and is free.
    // It is absorbed whole, and Split then gives back what is not needed.
    m.kind = chain[i + 1].kind;
    m.size = uint16_t(room);
    WriteMcb(m.seg, m.kind, m.owner, m.size);
    Split(m, paragraphs);
    return DosOk();
  }
  return DosError::kInvalidBlock;
}

void DosArena::FreeOwnedFrom(uint16_t first_owner) {
  std::vector<Mcb> chain;
  // Free blocks have owner 0, so a `first_owner` of 0 would match every block and release the
  // whole chain.
  if (first_owner == 0 || !Walk(chain)) return;
  for (const Mcb& m : chain) {
    if (m.owner >= first_owner) memory_.Write16(m.seg, 1, 0);
  }
  Coalesce();
}

void DosArena::FreeOwnedBy(uint16_t owner) {
  std::vector<Mcb> chain;
  if (owner == 0 || !Walk(chain)) return;
  for (const Mcb& m : chain) {
    if (m.owner == owner) memory_.Write16(m.seg, 1, 0);
  }
  Coalesce();
}

// Not const, because joining free blocks rewrites their control blocks in memory.
uint16_t DosArena::Largest() {
  std::vector<Mcb> chain;
  if (!Coalesce() || !Walk(chain)) return 0;
  uint16_t biggest = 0;
  for (const Mcb& m : chain) {
    if (m.owner == 0 && m.size > biggest) biggest = m.size;
  }
  return biggest;
}

std::vector<DosArena::Block> DosArena::Blocks() const {
  std::vector<Mcb> chain;
  std::vector<Block> blocks;
  if (!Walk(chain)) return blocks;
  for (const Mcb& m : chain) blocks.push_back({uint16_t(m.seg + 1), m.size, m.owner});
  return blocks;
}

}  // namespace pc
