// DOS (INT 21h): the function dispatch, console, vectors, date and time, files, memory,
// the directory search, extended errors and critical errors.
#include "pc/dos.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pc/machine.h"

namespace pc {

namespace {

// The disk's device header that INT 24h finds at BP:SI: a block device of one unit.
constexpr uint16_t kDiskHeaderOffset = 0x0E00;

// The answers a critical error handler leaves in AL. kFail must stay the highest, since
// AskCritical treats a larger value as fail.
constexpr uint8_t kIgnore = 0;
constexpr uint8_t kRetry = 1;
constexpr uint8_t kAbort = 2;
constexpr uint8_t kFail = 3;

// Counted from 0 for A:, as functions 19h and INT 24h do. Function 47h counts from 1, with 0 for
// the current drive, so it compares DL with kDriveC + 1.
constexpr uint8_t kDriveC = 2;
constexpr uint16_t kPspParagraphs = 0x10;

}  // namespace

Dos::Dos(Machine& machine, DosState& state)
    : machine_(machine), state_(state), arena_(machine.memory(), state.first_mcb) {}

Dos::~Dos() {
  // A program that ends gives its memory back, as DOS frees a terminating program's blocks.
  arena_.FreeOwnedBy(machine_.psp());
}

// Runs once for each program. The chain is laid out only on a fresh machine, because other
// programs may already own blocks in it, and this has to come before the PSP block is allocated
// from it.
void Dos::Install(bool fresh) {
  Memory& mem = machine_.memory();
  if (fresh) {
    arena_.Reset();
    mem.Fill(kRomSegment, kDiskHeaderOffset, 0, 18);
    mem.Write32(kRomSegment, kDiskHeaderOffset, 0xFFFFFFFF);  // the last driver of the chain
    mem.Write8(kRomSegment, kDiskHeaderOffset + 10, 1);       // one unit
  }
  const MachineOptions& o = machine_.options();
  // The options are fixed arrays, so strnlen stops at the end of the array even when no
  // terminating zero is there.
  roots_ = std::make_unique<DosRoots>(std::string(o.game_dir, strnlen(o.game_dir, sizeof o.game_dir)),
                                      std::string(o.write_dir, strnlen(o.write_dir, sizeof o.write_dir)),
                                      std::string(o.language, strnlen(o.language, sizeof o.language)));
  // Built after roots_, which it is given by reference. Bytes written to a console handle come
  // back through the callback to ConsoleWrite and so appear like those of functions 02h and 09h.
  files_ = std::make_unique<DosFiles>(
      *roots_, [this](const uint8_t* bytes, size_t n) { ConsoleWrite(bytes, n); }, &state_.alias);

  // The program's PSP: the first paragraphs of memory it owns, with its default disk
  // transfer area at offset 80h (where the command tail lies, empty here).
  uint16_t largest = 0;
  if (auto psp = arena_.Allocate(kPspParagraphs, machine_.psp(), &largest)) {
    psp_segment_ = *psp;
    mem.Fill(psp_segment_, 0, 0, kPspParagraphs * 16);
    // Stored low byte first, so memory holds CDh 20h, the bytes of the INT 20h instruction.
    mem.Write16(psp_segment_, 0x00, 0x20CD);  // INT 20h
    mem.Write16(psp_segment_, 0x02, DosArena::kEnd);
    // The fill above left the length byte at 80h zero; the carriage return after it ends the empty
    // command tail.
    mem.Write8(psp_segment_, 0x81, 0x0D);
    dta_ = {psp_segment_, 0x80};
  }
  state_.current_psp = machine_.psp();

  machine_.InstallBuiltin(0x20, [this](Regs&) { EndProgram(0, 0); });
  machine_.InstallBuiltin(0x21, [this](Regs& r) { Service(r); });
  // The default when a program sets no handler of its own: Disk then gives up at the first
  // critical error and the call returns an error.
  machine_.InstallBuiltin(0x24, [](Regs& r) { r.set_al(kFail); });
  machine_.InstallBuiltin(0x29, [this](Regs& r) {
    const uint8_t c = r.al();
    ConsoleWrite(&c, 1);
  });
}

// Keeps the error for function 59h as well as returning it in AX. Succeed does not clear
// last_error_, so 59h still reports the last failure after later calls that worked.
void Dos::Fail(Regs& r, DosError e) {
  last_error_ = e;
  r.ax = Code(e);
  r.set_carry(true);
}

std::string Dos::Name(uint16_t seg, uint16_t off) const {
  return machine_.memory().ReadString(seg, off, 128);
}

// Each byte goes out as a teletype call of INT 10h (AH=0Eh), which moves the cursor itself. Only
// tabs need work here, since the BIOS teletype does not expand them.
void Dos::ConsoleWrite(const uint8_t* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (bytes[i] == '\t') {
      // DOS's console expands tabs to the next multiple of eight columns.
      Regs c;
      // INT 10h AH=03h returns the cursor column in DL. From column 10 the tab takes 8 - 2 = 6
      // spaces and ends at 16; from column 16 it takes a full 8.
      c.ax = 0x0300;
      machine_.CallVector(0x10, c);
      const int spaces = 8 - (c.dl() & 7);
      for (int s = 0; s < spaces; ++s) {
        Regs t;
        t.ax = 0x0E20;
        t.bx = 0x0007;
        machine_.CallVector(0x10, t);
      }
      continue;
    }
    Regs t;
    t.ax = uint16_t(0x0E00 | bytes[i]);
    t.bx = 0x0007;
    machine_.CallVector(0x10, t);
  }
}

// Asks the INT 24h handler what to do and brings its answer into the range 0..3. The flags come to
// 1Ch for a directory read, 1Dh for a directory write, 3Eh for a data read and 3Fh for a data
// write.
uint8_t Dos::AskCritical(Critical kind, uint8_t code) {
  const uint8_t flags = uint8_t((kind.write ? 0x01 : 0x00) | ((kind.data ? 3 : 2) << 1) | 0x08 |
                                0x10 | (kind.data ? 0x20 : 0x00));
  Regs c;
  c.ax = uint16_t(flags << 8 | kDriveC);
  c.di = code;
  c.bp = kRomSegment;
  c.si = kDiskHeaderOffset;
  // Set before the handler is called, so that a handler that asks function 59h learns which error
  // it is dealing with.
  last_error_ = FromCriticalCode(code);
  machine_.CallVector(0x24, c);
  uint8_t answer = c.al();
  if (answer == kIgnore && !kind.data) answer = kFail;  // ignore is offered for data only
  if (answer > kFail) answer = kFail;
  return answer;
}

// Runs op until it succeeds, fails with an ordinary DOS error, or the handler's answer ends the
// loop. Ordinary errors such as a missing file return at once without INT 24h. A retry calls op
// again, so op must be repeatable and should use only values taken before the call.
template <typename T, typename Op>
DosResult<T> Dos::Disk(Critical kind, Op op) {
  for (;;) {
    uint8_t code = 0;
    // The injected fault is used up by one pass: op does not run in that pass, and a retry then
    // reaches the real access.
    const bool injected = injected_fault_.has_value();
    if (injected) {
      code = *injected_fault_;
      injected_fault_.reset();
    } else {
      DosResult<T> result = op();
      if (result.ok() || !IsCritical(result.error())) return result;
      code = CriticalCode(result.error());
    }
    switch (AskCritical(kind, code)) {
      case kRetry: continue;
      case kIgnore:
        // A fault of the test hook did no harm: the access goes ahead. A real one leaves
        // nothing transferred, and the call reports that.
        if (injected) continue;
        // Ignore gets here only for the data area, where T is a byte count, so the program sees a
        // successful transfer of 0 bytes.
        return T{};
      // EndProgram does not return, so the case cannot fall through to the next one.
      case kAbort: EndProgram(0, 2);
      default: return DosError::kFailOnInt24;
    }
  }
}

// Registers are both input and output. Functions that can fail set or clear carry through Fail and
// Succeed; simple ones such as 02h, 19h or 30h leave the flag as it was.
void Dos::Service(Regs& r) {
  Memory& mem = machine_.memory();
  switch (r.ah()) {
    case 0x02: {
      const uint8_t c = r.dl();
      ConsoleWrite(&c, 1);
      r.set_al(c);
      break;
    }
    case 0x09: {
      std::vector<uint8_t> text;
      // The offset wraps within the segment, and the count stops a string without '$' after 65535
      // characters.
      for (uint16_t i = 0; i < 0xFFFF; ++i) {
        const uint8_t c = mem.Read8(r.ds, uint16_t(r.dx + i));
        if (c == '$') break;
        text.push_back(c);
      }
      ConsoleWrite(text.data(), text.size());
      r.set_al('$');
      break;
    }
    case 0x0B: {
      Regs k;
      // INT 16h AH=01h only looks at the key, which stays in the buffer for the program to read; a
      // set zero flag means that none waits.
      k.ax = 0x0100;
      k.flags = kZeroFlag;  // no keyboard handler: no key
      machine_.CallVector(0x16, k);
      r.set_al((k.flags & kZeroFlag) ? 0x00 : 0xFF);
      break;
    }
    case 0x19: r.set_al(kDriveC); break;
    case 0x1A: dta_ = {r.ds, r.dx}; break;
    case 0x25: mem.WriteVector(r.al(), {r.ds, r.dx}); break;
    case 0x2A: Date(r); break;
    case 0x2C: Time(r); break;
    case 0x2F:
      r.es = dta_.seg;
      r.bx = dta_.off;
      break;
    case 0x30:
      r.ax = 0x0005;
      r.bx = 0;
      r.cx = 0;
      break;
    case 0x35: {
      const FarPtr v = mem.ReadVector(r.al());
      r.es = v.seg;
      r.bx = v.off;
      break;
    }
    case 0x3C: case 0x3D: case 0x3E: case 0x3F: case 0x40: case 0x41: case 0x42: case 0x43:
    case 0x56:
      FileService(r);
      break;
    case 0x47:
      if (r.dl() != 0 && r.dl() != kDriveC + 1) return Fail(r, DosError::kInvalidDrive);
      mem.Write8(r.ds, r.si, 0);  // the current directory is the root
      r.ax = 0x0100;
      Succeed(r);
      break;
    case 0x48: case 0x49: case 0x4A: MemoryService(r); break;
    case 0x4B: Execute(r); break;
    case 0x4C: EndProgram(r.al(), 0);
    case 0x4D:
      // DOS hands the code out once.
      r.ax = uint16_t(child_type_ << 8 | child_code_);
      child_code_ = 0;
      child_type_ = 0;
      break;
    case 0x4E: case 0x4F: FindService(r); break;
    case 0x59: ExtendedError(r); break;
    case 0x62: r.bx = psp_segment_; break;
    default: Fail(r, DosError::kInvalidFunction); break;
  }
}

void Dos::Date(Regs& r) {
  const pc::Date d = machine_.clock().Date();
  r.cx = d.year;
  r.set_dh(d.month);
  r.set_dl(d.day);
  r.set_al(d.weekday);
}

void Dos::Time(Regs& r) {
  Clock& clock = machine_.clock();
  // Must come before the time is taken: headless, this read is what moves the clock, so a program
  // looping on 2Ch until the time changes gets out of its loop.
  clock.ProgramRead();
  const TimeOfDay t = clock.TimeOfDay();
  r.set_ch(t.hour);
  r.set_cl(t.minute);
  r.set_dh(t.second);
  r.set_dl(t.hundredths);
  r.set_al(0);
}

// Asks the host only if something changed since it was last told. The flag is cleared before the
// call, so one change is reported once, whatever the host answers. Without a host there is nothing
// to refuse, and the result is true.
bool Dos::FilesChanged() {
  if (!files_written_) return true;
  files_written_ = false;
  HostLink* host = machine_.host();
  return !host || host->FilesChanged();
}

// Starts a new record for the handle, so that nothing noted for an earlier file under the same
// number carries over.
void Dos::Opened(uint16_t handle, const std::string& name) {
  if (handle < uses_.size()) uses_[handle] = HandleUse{name, false, false};
}

void Dos::FileService(Regs& r) {
  switch (r.ah()) {
    case 0x3C:
    case 0x3D: return OpenFile(r);
    case 0x3E: return CloseFile(r);
    case 0x3F: return ReadFile(r);
    case 0x40: return WriteFile(r);
    case 0x41: return DeleteFile(r);
    case 0x42: return SeekFile(r);
    case 0x43: return FileAttributes(r);
    case 0x56: return RenameFile(r);
    default: return Fail(r, DosError::kInvalidFunction);
  }
}

void Dos::OpenFile(Regs& r) {
  DosFiles& files = *files_;
  // Copied out of program memory before Disk runs, so a retry uses the same name even if the INT
  // 24h handler has changed that memory.
  const std::string name = Name(r.ds, r.dx);
  const bool create = r.ah() == 0x3C;
  const uint8_t access = r.al();
  auto h = create ? Disk<uint16_t>(kDirectoryWrite, [&] { return files.Create(name, r.cx); })
                  : Disk<uint16_t>(kDirectoryRead, [&] { return files.Open(name, access); });
  if (!h) return Fail(r, h.error());
  // Creating changes the disk even if nothing is written afterwards; the host hears of it at the
  // next successful close, delete or rename.
  if (create) files_written_ = true;
  Opened(*h, name);
  r.ax = *h;
  Succeed(r);
}

void Dos::CloseFile(Regs& r) {
  DosFiles& files = *files_;
  // Has to be asked before Close, after which the handle no longer tells what it was.
  const bool file = files.IsFile(r.bx);
  DosStatus s = files.Close(r.bx);
  if (!s) return Fail(r, s.error());
  if (file && r.bx < uses_.size()) {
    const HandleUse use = std::move(uses_[r.bx]);
    uses_[r.bx] = HandleUse{};
    HostLink* host = machine_.host();
    if (use.written && host) host->FileUsed(use.name, FileUse::kWritten);
  }
  // files_written_ covers all handles together, so closing any of them, even one only read, passes
  // on changes still waiting to be told.
  FilesChanged();
  Succeed(r);
}

void Dos::ReadFile(Regs& r) {
  DosFiles& files = *files_;
  std::vector<uint8_t> buf(r.cx);
  // Only files go through Disk; devices such as the console cannot raise a disk's critical error.
  auto n = files.IsFile(r.bx)
               ? Disk<size_t>({false, true}, [&] { return files.Read(r.bx, buf.data(), buf.size()); })
               : files.Read(r.bx, buf.data(), buf.size());
  if (!n) return Fail(r, n.error());
  // Copies just the bytes read, so after a short read the rest of the program's buffer keeps its
  // contents.
  machine_.memory().Write(r.ds, r.dx, buf.data(), *n);
  // The host is told at the first read that yields bytes, once for each opening; reads at the end
  // of the file do not count.
  if (*n > 0 && r.bx < uses_.size() && files.IsFile(r.bx) && !uses_[r.bx].read) {
    uses_[r.bx].read = true;
    if (HostLink* host = machine_.host()) host->FileUsed(uses_[r.bx].name, FileUse::kRead);
  }
  r.ax = uint16_t(*n);
  Succeed(r);
}

void Dos::WriteFile(Regs& r) {
  DosFiles& files = *files_;
  std::vector<uint8_t> buf(r.cx);
  // Taken once before the access, so a retry writes the same bytes.
  machine_.memory().Read(r.ds, r.dx, buf.data(), buf.size());
  auto n = files.IsFile(r.bx)
               ? Disk<size_t>({true, true}, [&] { return files.Write(r.bx, buf.data(), buf.size()); })
               : files.Write(r.bx, buf.data(), buf.size());
  if (!n) return Fail(r, n.error());
  if (files.IsFile(r.bx)) {
    // Set even for 0 bytes, because a write with CX = 0 changes the file's length. The handle's
    // own written mark below needs real bytes.
    files_written_ = true;
    if (*n > 0 && r.bx < uses_.size()) uses_[r.bx].written = true;
  }
  r.ax = uint16_t(*n);
  Succeed(r);
}

void Dos::DeleteFile(Regs& r) {
  DosFiles& files = *files_;
  const std::string name = Name(r.ds, r.dx);
  auto s = Disk<std::monostate>(kDirectoryWrite, [&] { return files.Delete(name); });
  if (!s) return Fail(r, s.error());
  files_written_ = true;
  // No close follows a delete, so the host is told here, and its refusal reaches the program as
  // access denied.
  if (!FilesChanged()) return Fail(r, DosError::kAccessDenied);
  Succeed(r);
}

void Dos::SeekFile(Regs& r) {
  // The two halves form one signed number: CX:DX = FFFFh:FFF0h moves back by 16 bytes.
  const int32_t offset = int32_t(uint32_t(r.cx) << 16 | r.dx);
  auto pos = files_->Seek(r.bx, r.al(), offset);
  if (!pos) return Fail(r, pos.error());
  r.ax = uint16_t(*pos);
  r.dx = uint16_t(*pos >> 16);
  Succeed(r);
}

void Dos::FileAttributes(Regs& r) {
  DosFiles& files = *files_;
  const std::string name = Name(r.ds, r.dx);
  if (r.al() == 0) {
    auto a = Disk<uint16_t>(kDirectoryRead, [&] { return files.GetAttributes(name); });
    if (!a) return Fail(r, a.error());
    r.cx = *a;
    r.ax = *a;
  } else if (r.al() == 1) {
    const uint16_t attributes = r.cx;
    auto s = Disk<std::monostate>(kDirectoryWrite,
                                  [&] { return files.SetAttributes(name, attributes); });
    if (!s) return Fail(r, s.error());
  } else {
    return Fail(r, DosError::kInvalidFunction);
  }
  Succeed(r);
}

void Dos::RenameFile(Regs& r) {
  DosFiles& files = *files_;
  const std::string from = Name(r.ds, r.dx);
  const std::string to = Name(r.es, r.di);
  auto s = Disk<std::monostate>(kDirectoryWrite, [&] { return files.Rename(from, to); });
  if (!s) return Fail(r, s.error());
  files_written_ = true;
  // The content now stands under the new name, so that is the one reported as written, before
  // FilesChanged announces the change.
  if (HostLink* host = machine_.host()) host->FileUsed(to, FileUse::kWritten);
  if (!FilesChanged()) return Fail(r, DosError::kAccessDenied);
  Succeed(r);
}

void Dos::MemoryService(Regs& r) {
  uint16_t largest = 0;
  switch (r.ah()) {
    case 0x48: {
      auto seg = arena_.Allocate(r.bx, machine_.psp(), &largest);
      if (!seg) {
        Fail(r, seg.error());
        // A program may ask for FFFFh paragraphs just to learn this size, then allocate that much.
        r.bx = largest;
        return;
      }
      r.ax = *seg;
      break;
    }
    case 0x49: {
      DosStatus s = arena_.Free(r.es);
      if (!s) return Fail(r, s.error());
      break;
    }
    case 0x4A: {
      DosStatus s = arena_.Resize(r.es, r.bx, &largest);
      if (!s) {
        Fail(r, s.error());
        // Other errors, such as a bad block address, have no size to offer, so BX keeps the
        // program's value.
        if (s.error() == DosError::kNotEnoughMemory) r.bx = largest;
        return;
      }
      break;
    }
  }
  Succeed(r);
}

// The disk transfer area after a search:
//   00h drive letter, 01h..0Bh the pattern (FCB form), 0Ch the search attributes,
//   0Dh the next entry to look at, 0Fh the directory searched (DOS keeps its cluster there),
//   15h attributes, 16h time, 18h date, 1Ah size, 1Eh name "NAME.EXT" and a 0 (13 bytes).
void Dos::WriteDta(const FoundFile& f, const SearchState& s) {
  Memory& mem = machine_.memory();
  mem.Fill(dta_.seg, dta_.off, 0, 0x2B);
  mem.Write8(dta_.seg, dta_.off, 'C');
  // Takes 11 bytes without checking, so the pattern must be in its full FCB form, 8 characters of
  // name and 3 of extension, padded.
  mem.Write(dta_.seg, uint16_t(dta_.off + 0x01), s.pattern.data(), 11);
  mem.Write8(dta_.seg, uint16_t(dta_.off + 0x0C), s.attributes);
  mem.Write16(dta_.seg, uint16_t(dta_.off + 0x0D), s.next);
  mem.Write16(dta_.seg, uint16_t(dta_.off + 0x0F), s.directory);
  mem.Write8(dta_.seg, uint16_t(dta_.off + 0x15), f.attributes);
  mem.Write16(dta_.seg, uint16_t(dta_.off + 0x16), f.time);
  mem.Write16(dta_.seg, uint16_t(dta_.off + 0x18), f.date);
  mem.Write32(dta_.seg, uint16_t(dta_.off + 0x1A), f.size);
  const std::string name = FcbToDisplay(f.fcb);
  // At most 12 characters, as in "FILENAME.EXT". The 13th byte, at 2Ah, is the last one cleared by
  // the fill and ends the name.
  mem.Write(dta_.seg, uint16_t(dta_.off + 0x1E), name.data(), std::min<size_t>(name.size(), 12));
}

// Reads back what WriteDta stored. The search lives in the program's memory, so a program can run
// several at once by switching its DTA between them. Without the drive letter in the first byte
// there is no search to continue.
bool Dos::ReadDtaState(SearchState* s) const {
  const Memory& mem = machine_.memory();
  if (mem.Read8(dta_.seg, dta_.off) != 'C') return false;
  s->pattern.assign(11, ' ');
  mem.Read(dta_.seg, uint16_t(dta_.off + 0x01), s->pattern.data(), 11);
  s->attributes = mem.Read8(dta_.seg, uint16_t(dta_.off + 0x0C));
  s->next = mem.Read16(dta_.seg, uint16_t(dta_.off + 0x0D));
  s->directory = mem.Read16(dta_.seg, uint16_t(dta_.off + 0x0F));
  return true;
}

void Dos::FindService(Regs& r) {
  SearchState state;
  const Critical dir_read{false, false};
  // This stands as the answer when find next meets a DTA that holds no search.
  DosResult<FoundFile> found = DosError::kNoMoreFiles;
  if (r.ah() == 0x4E) {
    const std::string pattern = Name(r.ds, r.dx);
    const uint8_t attributes = r.cl();
    found = Disk<FoundFile>(dir_read,
                            [&] { return files_->FindFirst(pattern, attributes, &state); });
  } else if (ReadDtaState(&state)) {
    found = Disk<FoundFile>(dir_read, [&] { return files_->FindNext(&state); });
  }
  if (!found) return Fail(r, found.error());
  // Stores the advanced position along with the file, which is where the next 4Fh picks up. A
  // failed search returns above and leaves the DTA untouched.
  WriteDta(*found, state);
  r.ax = 0;
  Succeed(r);
}

// Reading does not clear last_error_, so asking again gives the same answer. Carry is left alone,
// since the function itself cannot fail.
void Dos::ExtendedError(Regs& r) {
  // Class, suggested action and locus of each error, as DOS reports them.
  struct Info {
    uint8_t error_class, action, locus;
  };
  const uint16_t code = Code(last_error_);
  Info info{0x0D, 0x04, 0x01};  // unknown, abort after cleanup, unknown locus
  switch (last_error_) {
    case DosError::kNone: info = {0, 0, 0}; break;
    case DosError::kFileNotFound:
    case DosError::kPathNotFound:
    case DosError::kNoMoreFiles: info = {0x08, 0x03, 0x02}; break;
    case DosError::kTooManyOpenFiles: info = {0x01, 0x04, 0x01}; break;
    case DosError::kAccessDenied: info = {0x03, 0x03, 0x02}; break;
    case DosError::kInvalidHandle:
    case DosError::kInvalidFunction:
    case DosError::kInvalidAccess: info = {0x07, 0x04, 0x01}; break;
    case DosError::kArenaTrashed:
    case DosError::kInvalidBlock: info = {0x07, 0x05, 0x05}; break;
    case DosError::kNotEnoughMemory: info = {0x01, 0x04, 0x05}; break;
    case DosError::kInvalidDrive: info = {0x08, 0x03, 0x02}; break;
    default:
      // Class 0Bh is a media error, action 07h a retry after the user has stepped in, locus 02h a
      // block device.
      if (IsCritical(last_error_)) info = {0x0B, 0x07, 0x02};
      break;
  }
  r.ax = code;
  r.set_bh(info.error_class);
  r.set_bl(info.action);
  r.set_ch(info.locus);
}

}  // namespace pc
