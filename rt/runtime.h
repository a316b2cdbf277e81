#pragma once
// The runtime the programs are written in: what the programs' language gives them. Screen
// modes and text on the grid, pixels, lines, boxes and circles, tones and the bell, the timer
// in seconds since midnight, the date, a key press, a shell command, and files by number.
//
// Everything goes through the machine as a DOS program's runtime would: the video BIOS for
// text and modes, video memory for pixels, DOS for files, the BIOS tick for the timer, the
// PIT for tones. A program's strings that DOS must see (file names) live in the program's
// data segment, a DOS memory block the runtime takes at the start.
//
// Errors that the program does not handle end it with the German runtime message that
// names them; open files are closed first, so nothing written so far is lost.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pc/machine.h"

namespace rt {

// The language's error numbers that the game can meet.
enum class ErrorCode : int {
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,
  kDeviceIo = 57,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kPermissionDenied = 70,
  kPathNotFound = 76,
  kOutOfMemory = 7,
  kIllegalCall = 5,
};

// The German message of an error ("Datei nicht gefunden", "Eingabe nach Dateiende", ...).
std::string ErrorText(ErrorCode code);

// Thrown by a runtime routine; ends the program unless the program catches it.
struct RuntimeError {
  ErrorCode code;
};

enum class FileMode { kInput, kOutput, kAppend, kBinary };
// OPEN ... ACCESS: binary files are opened for reading and writing (and made when missing),
// or with kRead for reading alone, which a write-protected file allows; a missing file is
// then "Datei nicht gefunden".
enum class FileAccess { kReadWrite, kRead };

class Runtime {
 public:
  explicit Runtime(pc::Machine& machine);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  pc::Machine& machine() { return machine_; }
  // The realm the machine was switched on with (pc/options.h): the hub's journeys read it.
  pc::Realm realm() const { return machine_.options().realm; }

  // Runs a program's body: a runtime error shows its message and ends the program; an END
  // ends it. Returns the exit code.
  static int Main(pc::Machine& machine, const std::function<void(Runtime&)>& body);
  // END: closes the files and ends the program with exit code 0.
  [[noreturn]] void End(int code = 0);

  // --- Screen ---
  // SCREEN: 13 (320x200x256), 12 (640x480x16), 0 (80x25 text).
  void Screen(int mode);
  void Cls();
  void Locate(int row, int column);
  void Color(int colour) { colour_ = uint8_t(colour); }
  int colour() const { return colour_; }
  // PRINT, with or without a line end, at the cursor in the current colour.
  void Print(const std::string& text, bool line_end = true);
  int Width() const;   // text columns of the mode
  int Height() const;  // text rows
  void PSet(int x, int y, int colour);
  // LINE (x1,y1)-(x2,y2), colour[, B or BF]
  void Line(int x1, int y1, int x2, int y2, int colour);
  void Box(int x1, int y1, int x2, int y2, int colour, bool filled);
  // CIRCLE (x, y), r, colour: round on a 4:3 display.
  void Circle(int x, int y, int r, int colour);

  // --- Sound, time, keys ---
  // SOUND frequency, duration in clock ticks (18.2 a second).
  void Sound(double frequency_hz, double ticks);
  void Beep();
  // TIMER: seconds since midnight, single precision, at the tick's resolution.
  float Timer();
  // DATE$: "mm-dd-yyyy".
  std::string Date();
  // INKEY$: a waiting key, or empty.
  std::string Inkey();
  // SHELL: runs a program of the game directory (no command interpreter, no arguments).
  // Returns the program's exit code, or -1 when it could not be started.
  int Shell(const std::string& command);

  // --- Files by number ---
  void Open(const std::string& name, FileMode mode, int number,
            FileAccess access = FileAccess::kReadWrite);
  void Close(int number);
  void CloseAll();
  void Kill(const std::string& name);
  // NAME old AS new. On this machine DOS replaces an existing `to` in one step, so a file
  // written whole under another name and then renamed over the old one is never torn.
  void Name(const std::string& from, const std::string& to);
  bool Eof(int number);
  int32_t Lof(int number);
  std::string LineInput(int number);
  std::string Input(int count, int number);  // INPUT$(count, #number)
  void PrintFile(int number, const std::string& text, bool line_end = true);
  // GET/PUT #number, position (1-based byte), single.
  float GetSingle(int number, int32_t position);
  void PutSingle(int number, int32_t position, float value);
  bool IsOpen(int number) const;

  // --- The program's data segment ---
  // A zero-terminated copy of text in the data segment, valid until the next call.
  pc::FarPtr Scratch(const std::string& text);

 private:
  struct File {
    uint16_t handle = 0;
    FileMode mode = FileMode::kInput;
    // Read buffer of sequential input files.
    std::vector<uint8_t> buffer;
    size_t buffer_pos = 0;
    bool at_end = false;
  };
  File& Get(int number);
  // DOS calls; a failure becomes the runtime error for that DOS error.
  uint16_t DosOpen(const std::string& name, uint8_t access, bool* missing);
  uint16_t DosCreate(const std::string& name);
  void DosClose(uint16_t handle);
  size_t DosRead(uint16_t handle, uint8_t* dst, size_t n);
  void DosWrite(uint16_t handle, const uint8_t* src, size_t n);
  uint32_t DosSeek(uint16_t handle, uint8_t whence, int32_t pos);
  [[noreturn]] void FailFromDos(uint16_t dos_error);
  bool Fill(File& f);
  int PeekByte(File& f);
  void ShowError(ErrorCode code);
  // An edition in another language: its catalogue of the texts in code (rt/catalogue.h).
  void LoadEditionTexts();
  void PutChar(uint8_t c);
  void NewLine();
  void ScrollUp();
  void WaitTicks(double ticks);

  pc::Machine& machine_;
  uint8_t colour_ = 15;
  int mode_ = 0;
  uint16_t data_seg_ = 0;
  std::array<std::optional<File>, 256> files_{};
};

}  // namespace rt
