#pragma once
// Everything of one machine that its programs share: memory, video, mouse, clock, card,
// driver and script. It lives in one shared mapping that a child program inherits, mapped at
// the same address in every process, so a pointer into it (the FM chip emulator keeps some)
// means the same everywhere. Plain data only: no pointers to process memory, no objects
// with destructors.
#include <pthread.h>
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <type_traits>

#include "pc/bios_video.h"
#include "pc/clock.h"
#include "pc/dos.h"
#include "pc/fm_chip.h"
#include "pc/fm_driver.h"
#include "pc/keyboard.h"
#include "pc/mixer.h"
#include "pc/mouse.h"
#include "pc/options.h"
#include "pc/regs.h"
#include "pc/script_state.h"
#include "pc/sound_card.h"
#include "pc/speaker.h"
#include "pc/timer.h"
#include "pc/vga.h"

namespace pc {

constexpr uint32_t kStateMagic = 0x4B415650;  // "PVAK"

struct CpuState {
  uint32_t interrupt_flag = 1;
};

struct MachineState {
  uint32_t magic = kStateMagic;
  uint32_t size = sizeof(MachineState);
  pthread_mutex_t lock;           // process-shared, robust: the audio thread and the programs
  std::atomic<uint32_t> power_off{0};  // set when the window closes or a script says quit
  pid_t owner_pid = 0;
  uint32_t next_psp = 0x0100;     // each program that runs gets its own owner id for blocks
  MachineOptions options;
  CpuState cpu;
  alignas(16) uint8_t memory[kMemorySize] = {};
  VgaState vga;
  BiosVideoState video;
  DosState dos;
  MouseDriverState mouse;
  ClockState clock;
  TimerState timer;
  KeyboardState keyboard;
  SpeakerState speaker;
  SoundCardState card;
  FmChipState fm_chip;
  FmDriverState fm_driver;
  MixerState mixer;
  ScriptState script;
};

// What the shared mapping promises, held by the compiler: no destructor runs when a program
// that joined the state ends (the state is the whole machine's), and the layout is plain, the
// same in every process that maps it.
static_assert(std::is_trivially_destructible_v<MachineState>,
              "the machine's shared state holds only plain data");
static_assert(std::is_standard_layout_v<MachineState>,
              "the machine's shared state has one plain layout in every process");

}  // namespace pc
