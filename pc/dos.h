#pragma once
// DOS (INT 21h): files by handle on the host file system, memory blocks, vectors, date and
// time, console output, program execution, and critical errors through INT 24h.
//
// Functions (AH), registers as DOS takes them; a failing handle or memory function sets the
// carry flag and returns the error code in AX (function 59h reports it again):
//   02h  character DL to the console           09h  string at DS:DX up to '$' to the console
//   0Bh  AL = FFh when a key waits, else 00h    19h  current drive: AL = 2 (C:)
//   1Ah  disk transfer area := DS:DX            2Fh  ES:BX = disk transfer area
//   25h  vector AL := DS:DX                     35h  ES:BX = vector AL
//   2Ah  date: CX year, DH month, DL day, AL weekday (0 Sunday)
//   2Ch  time: CH hours, CL minutes, DH seconds, DL hundredths
//   30h  version: AL major 5, AH minor 0
//   3Ch  create DS:DX, attributes CX: AX handle  3Dh  open DS:DX, access AL: AX handle
//   3Eh  close BX                                3Fh  read BX, CX bytes to DS:DX: AX read
//   40h  write BX, CX bytes from DS:DX: AX written; CX = 0 sets the length to the position
//   41h  delete DS:DX                            42h  seek BX, AL whence, CX:DX: DX:AX
//   43h  AL 0: CX = attributes of DS:DX; AL 1: set them from CX
//   47h  current directory of drive DL into DS:SI (the root: an empty string)
//   48h  allocate BX paragraphs: AX segment; on failure BX = the largest block
//   49h  free the block at ES                    4Ah  resize ES to BX (BX = most on failure)
//   4Bh  AL 0: run the program DS:DX (parameter block ES:BX) and wait for it
//   4Ch  end the program with code AL            4Dh  AL code, AH how the last child ended
//   4Eh  find first DS:DX, attributes CX         4Fh  find next (both fill the DTA)
//   56h  rename DS:DX to ES:DI (an existing target is replaced: see dos_files.h)
//   59h  AX last error, BH class, BL action, CH locus          62h  BX = the PSP
//
// Critical errors (a disk that fails) call INT 24h with AH = flags (bit 0 write, bits 1-2
// area: 2 directory, 3 data; bit 3 fail, bit 4 retry, bit 5 ignore allowed), AL = drive
// (2 = C:), DI = the error code 00h..0Ch, BP:SI = the disk's device header. The handler
// answers in AL: 0 ignore, 1 retry, 2 abort (the program ends), 3 fail (the call returns
// error 83). The machine's own handler answers fail: there is nobody to ask.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "pc/dos_errors.h"
#include "pc/dos_files.h"
#include "pc/dos_memory.h"
#include "pc/dos_roots.h"
#include "pc/regs.h"

namespace pc {

class Machine;

// What every program of the machine shares: the memory chain and who is running.
struct DosState {
  uint16_t first_mcb = 0;    // the memory chain's first control block (0 before DOS starts)
  uint16_t current_psp = 0;  // the owner id of the program that runs now
  uint8_t exit_type = 0;     // how the program that ended last ended: 0 normally, 2 abort
  DosAlias alias;            // the host's renamed file (dos_files.h)
};

class Dos {
 public:
  Dos(Machine& machine, DosState& state);
  ~Dos();
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // Registers INT 20h, 21h, 24h and 29h with the machine; a fresh machine also lays out the
  // memory chain. Every program gets its own handle table and its PSP block in the chain.
  void Install(bool fresh);

  // INT 21h.
  void Service(Regs& r);
  // The next disk access (open, create, read, write, delete, rename, a search, attributes)
  // fails critically with `code` (00h write protect .. 0Ch general failure), for tests.
  void FailNextDiskAccess(uint8_t code) { injected_fault_ = code; }

  DosArena& arena() { return arena_; }
  DosFiles& files() { return *files_; }
  FarPtr dta() const { return dta_; }
  // The program's PSP block (its default disk transfer area is at offset 80h).
  uint16_t psp_segment() const { return psp_segment_; }
  // Writes text to the console as DOS does (through INT 10h teletype, colour 7).
  void ConsoleWrite(const uint8_t* bytes, size_t n);

 private:
  struct Critical {
    bool write = false;
    bool data = false;  // the data area (read/write) rather than the directory
  };
  static constexpr Critical kDirectoryRead{false, false};
  static constexpr Critical kDirectoryWrite{true, false};
  // Runs a disk access; a critical error goes to INT 24h and its answer is honoured.
  template <typename T, typename Op>
  DosResult<T> Disk(Critical kind, Op op);
  uint8_t AskCritical(Critical kind, uint8_t code);

  void Fail(Regs& r, DosError e);
  void Succeed(Regs& r) { r.set_carry(false); }
  std::string Name(uint16_t seg, uint16_t off) const;

  void Date(Regs& r);
  void Time(Regs& r);
  void FileService(Regs& r);
  // Its functions, each failing or succeeding `r` itself: 3Ch create and 3Dh open, 3Eh close,
  // 3Fh read, 40h write, 41h delete, 42h seek, 43h attributes, 56h rename.
  void OpenFile(Regs& r);
  void CloseFile(Regs& r);
  void ReadFile(Regs& r);
  void WriteFile(Regs& r);
  void DeleteFile(Regs& r);
  void SeekFile(Regs& r);
  void FileAttributes(Regs& r);
  void RenameFile(Regs& r);
  // Tells the host once a change to the files is complete (a written file closed, a file
  // deleted or renamed). False: the host could not keep it (HostLink::FilesChanged).
  bool FilesChanged();
  void MemoryService(Regs& r);
  void FindService(Regs& r);
  void ExtendedError(Regs& r);
  void WriteDta(const FoundFile& f, const SearchState& s);
  bool ReadDtaState(SearchState* s) const;

  // Program execution (dos_exec.cpp).
  void Execute(Regs& r);
  void ReportMissingProgram();
  [[noreturn]] void EndProgram(uint8_t code, uint8_t type);

  Machine& machine_;
  DosState& state_;
  DosArena arena_;
  std::unique_ptr<DosRoots> roots_;
  std::unique_ptr<DosFiles> files_;
  DosError last_error_ = DosError::kNone;
  FarPtr dta_{};
  uint16_t psp_segment_ = 0;
  std::optional<uint8_t> injected_fault_;
  bool files_written_ = false;  // since the host was last told
  // What the host is told of each open handle (HostLink::FileUsed): the name the program
  // opened it by, whether bytes were read from it yet, and whether bytes were written.
  struct HandleUse {
    std::string name;
    bool read = false;
    bool written = false;
  };
  std::array<HandleUse, DosFiles::kHandles> uses_{};
  void Opened(uint16_t handle, const std::string& name);
  // The code and type of the last child program, until 4Dh reads them.
  uint8_t child_code_ = 0;
  uint8_t child_type_ = 0;
};

}  // namespace pc
