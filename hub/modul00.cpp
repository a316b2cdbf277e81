// MODUL00: the prologue's pages.
#include "hub/modul00.h"

#include <string>

#include "engine/context.h"
#include "engine/text_renderer.h"
#include "hub/prologue_text.h"
#include "rt/catalogue.h"

namespace hub {

namespace {
void Line(engine::Context& ctx, const char* text, int x, int y, int colour) {
  int16_t px = int16_t(x);
  int16_t py = int16_t(y);
  engine::TextRenderer(ctx, text, px, py, {.colour = int16_t(colour)});
}
}  // namespace

void PrologueScreen(engine::Context& ctx, const int16_t& page) {
  rt::Runtime& rt = ctx.rt;
  rt.Color(44);
  rt.Locate(2, 10);
  rt.Print(rt::Tr("--  VORGESCHICHTE  --"));
  // Printed cells are opaque: forty blanks a row wipe the page before.
  const std::string blank(40, ' ');
  for (int row = 3; row <= 21; ++row) {
    rt.Locate(row, 1);
    rt.Print(blank, false);
  }
  for (const PrologueLine& line : PrologueLines()) {
    if (line.page == page) Line(ctx, line.text, line.x, line.y, line.colour);
  }
  Line(ctx, rt::Tr("MAUSTASTE DRUECKEN"), 100, 190, 15);
}

}  // namespace hub
