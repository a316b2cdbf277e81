#pragma once
// The machine: one object per running program, a view of the machine's shared state plus the
// devices and the handlers that this program has registered. Programs call Int(), In() and
// Out() as they would on a PC; the host drives the machine from outside through HostLink and
// the state.
//
// Interrupt vectors point at real-mode addresses. An address that this program registered a
// handler for (the BIOS, DOS and the mouse driver at F000h, a resident driver's entry, a
// program's own INT 24h or INT 8 handler) calls that handler; any other address acts as an
// IRET. Programs register their handlers with AddCallback and write the address into the
// vector table themselves.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "pc/bios_video.h"
#include "pc/clock.h"
#include "pc/dos.h"
#include "pc/exec.h"
#include "pc/fm_chip.h"
#include "pc/fm_driver.h"
#include "pc/host_link.h"
#include "pc/keyboard.h"
#include "pc/machine_state.h"
#include "pc/memory.h"
#include "pc/mixer.h"
#include "pc/mouse.h"
#include "pc/options.h"
#include "pc/regs.h"
#include "pc/sound_card.h"
#include "pc/speaker.h"
#include "pc/timer.h"
#include "pc/vga.h"

namespace pc {

using Handler = std::function<void(Regs&)>;
using PortRead = std::function<uint8_t(uint16_t port)>;
using PortWrite = std::function<void(uint16_t port, uint8_t value)>;

// Thrown at a poll point once the machine is powered off (window closed, script quit): every
// program of the machine unwinds and ends.
struct PowerOff {};
// Thrown by a program that ends (the language's END), with its exit code.
struct ProgramExit {
  int code = 0;
};

// The BIOS ROM segment: handler entry points, the 8x8 font at F000:FA6E.
constexpr uint16_t kRomSegment = 0xF000;

class Machine {
 public:
  // Switches on a new machine, the view of its first program.
  static std::unique_ptr<Machine> Create(const MachineOptions& options);
  // A program started by another on this machine (EXEC, see exec.h): a view of the parent's
  // state with devices and handlers of its own, as the program's own code and data on a PC.
  static std::unique_ptr<Machine> Nest(Machine& parent);

  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // --- What programs use ---
  void Int(uint8_t n, Regs& r);
  uint8_t In(uint16_t port);
  void Out(uint16_t port, uint8_t value);
  void Cli() { state_->cpu.interrupt_flag = 0; }
  void Sti() { state_->cpu.interrupt_flag = 1; }
  bool InterruptsEnabled() const { return state_->cpu.interrupt_flag != 0; }
  // An empty loop of the given number of passes (a delay loop of the program).
  void Spin(uint32_t passes);
  // Empty passes, each one as Spin(1), until the pass at which the timer's interrupt reached
  // a handler of the program, `most` passes at the longest; returns the passes run. Where
  // the machine can tell that pass beforehand (headless, or a loop counted against the
  // program's own timer in a window) it runs them in one step, polling only where a poll
  // does something.
  uint32_t SpinToTimerInterrupt(uint32_t most);
  // A handler of this program at a fresh far address; write it into a vector to install it.
  FarPtr AddCallback(Handler handler);
  void RemoveCallback(FarPtr address);
  Memory& memory() { return memory_; }

  // --- What devices use ---
  void SetHandler(FarPtr address, Handler handler);
  // Registers a built-in handler for vector n at its ROM address, and on a fresh machine
  // points the vector at it.
  void InstallBuiltin(uint8_t n, Handler handler);
  static FarPtr BuiltinAddress(uint8_t n) { return {kRomSegment, uint16_t(0x0100 + n * 4)}; }
  void MapPorts(uint16_t first, uint16_t count, PortRead read, PortWrite write);
  // Calls whatever vector n points at (a device raising an interrupt, DOS calling INT 24h).
  void CallVector(uint8_t n, Regs& r);
  // Whether vector n points at a handler of this program.
  bool HasHandler(FarPtr address) const;
  // The poll point: delivers due timer interrupts, services the host, ends the program when
  // the machine was switched off.
  void Poll();
  // The machine's lock, held by the audio thread while it steps the FM driver and the chip.
  void Lock();
  void Unlock();

  MachineState& state() { return *state_; }
  const MachineOptions& options() const { return state_->options; }
  bool fresh() const { return fresh_; }
  void SetHost(HostLink* host) { host_ = host; }
  HostLink* host() { return host_; }
  // How EXEC starts a program file (exec.h); a nested machine starts them as its parent does.
  ProgramStarter& starter() { return *starter_; }
  void SetStarter(ProgramStarter& starter) { starter_ = &starter; }
  // The owner id (PSP segment) of the program of this view.
  uint16_t psp() const { return psp_; }

  Vga& vga() { return vga_; }
  BiosVideo& video() { return video_; }
  Dos& dos() { return dos_; }
  Mouse& mouse() { return mouse_; }
  Clock& clock() { return clock_; }
  Timer& timer() { return timer_; }
  Keyboard& keyboard() { return keyboard_; }
  Speaker& speaker() { return speaker_; }
  SoundCard& card() { return card_; }
  FmChip& fm_chip() { return fm_chip_; }
  FmDriver& fm_driver() { return fm_driver_; }
  Mixer& mixer() { return mixer_; }

 private:
  struct Shared;
  Machine(std::shared_ptr<Shared> shared, bool fresh);
  void InstallDevices();
  // What a poll does inside its depth guard (Poll).
  void PollWork();

  std::shared_ptr<Shared> shared_;
  MachineState* state_;
  bool fresh_;
  uint16_t psp_ = 0;
  HostLink* host_ = nullptr;
  ProgramStarter* starter_ = &DefaultStarter();
  std::unordered_map<uint32_t, Handler> handlers_;
  struct PortPair {
    PortRead read;
    PortWrite write;
  };
  std::unordered_map<uint16_t, PortPair> ports_;
  uint16_t next_callback_ = 0;
  int poll_depth_ = 0;

  Vga vga_;
  Memory memory_;
  BiosVideo video_;
  Dos dos_;
  Mouse mouse_;
  Clock clock_;
  Timer timer_;
  Keyboard keyboard_;
  Speaker speaker_;
  SoundCard card_;
  FmChip fm_chip_;
  FmDriver fm_driver_;
  Mixer mixer_;
};

// Holds the machine's lock for a scope (the devices the audio thread also steps).
class Locked {
 public:
  explicit Locked(Machine& m) : machine_(m) { machine_.Lock(); }
  ~Locked() { machine_.Unlock(); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  Machine& machine_;
};

}  // namespace pc
