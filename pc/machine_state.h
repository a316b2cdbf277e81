#pragma once
// Everything of one machine that its programs share: memory, video, mouse, clock, card,
// driver and script. Every program of the machine (the first one and those it starts through
// EXEC, nested calls in the same process) works on this one state through a view of its own
// (Machine), with its own devices and handlers over it.
#include <atomic>
#include <cstdint>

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

struct CpuState {
  uint32_t interrupt_flag = 1;
};

struct MachineState {
  std::atomic<uint32_t> power_off{0};  // set when the window closes or a script says quit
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

}  // namespace pc
