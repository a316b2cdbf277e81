// What every program of the game carries for the engine routines: the runtime and machine it
// runs on, the rules of its program (the routines differ in small ways between them), its
// GameState and the mouse driver's last answer. Each program's own variables live in a struct
// of the program that holds one of these.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/game_state.h"
#include "engine/mouse.h"
#include "engine/program_rules.h"
#include "image/decode_image.h"
#include "pc/machine.h"
#include "rt/runtime.h"
#include "sound/slib25.h"

namespace engine {


struct Context {
  Context(rt::Runtime& runtime, Program which)
      : rt(runtime), m(runtime.machine()), rules(RulesFor(which)), music(runtime.machine()) {}
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  rt::Runtime& rt;
  pc::Machine& m;
  // How the program differs from the others: every routine that differs reads this.
  const ProgramRules& rules;
  GameState state;
  MouseState mouse;
  // The driver call block's input set; BX is never written and stays 0.
  pc::Regs mouse_in;
  // The program's music module (SLIB25 with its DOS and card modules).
  sound::Slib25 music;
  // The program's picture decoder, made at the first picture.
  std::unique_ptr<image::PictureDecoder> pictures;
};

}  // namespace engine
