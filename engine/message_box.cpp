// The message box: de-scrambling through "juhu.txt" and the 13 lines on the text grid.
#include "engine/message_box.h"

#include <cstdio>

#include "engine/context.h"
#include "engine/descramble.h"
#include "engine/mouse.h"
#include "engine/picture.h"

namespace engine {

namespace {

constexpr int kMessageFileNumber = 1;
constexpr int kPlainFileNumber = 2;
constexpr int kFirstTextRow = 5;
constexpr int kTextColumn = 6;

// The box picture's window: the room picture shows around it.
constexpr Window kBoxWindow{19, 14, 299, 149};

void WritePlainText(rt::Runtime& rt) {
  rt.Open(kPlainTextFile, rt::FileMode::kOutput, kPlainFileNumber);
  while (!rt.Eof(kMessageFileNumber)) {
    std::string line = rt.LineInput(kMessageFileNumber);
    for (char& c : line) c = char(Descramble(uint8_t(c)));
    rt.PrintFile(kPlainFileNumber, line);
  }
  rt.Close(kMessageFileNumber);
  rt.Close(kPlainFileNumber);
}

void ShowLines(rt::Runtime& rt) {
  rt.Open(kPlainTextFile, rt::FileMode::kInput, kMessageFileNumber);
  for (int k = 1; k <= kMessageLines; ++k) {
    const std::string text = rt.Input(kMessageColumns, kMessageFileNumber);
    rt.Locate(k + kFirstTextRow - 1, kTextColumn);
    rt.Color(kMessageColour);
    rt.Print(text, false);
    rt.Input(2, kMessageFileNumber);  // the CR LF
  }
  rt.Close(kMessageFileNumber);
}

// A damaged message ends the program; the plain text of it must not stay behind.
void RemovePlainText(rt::Runtime& rt) {
  for (int n : {kMessageFileNumber, kPlainFileNumber}) {
    if (rt.IsOpen(n)) rt.Close(n);
  }
  rt.Kill(kPlainTextFile);
}

}  // namespace

std::string MessageFile(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "DATEN02\\Kav%03d.msg", number % 1000);
  return name;
}

std::string MessageBoxPicture(const Context& ctx) {
  return ctx.rules.message_box_picture;
}

void MessageBox(Context& ctx) {
  rt::Runtime& rt = ctx.rt;
  ShowPicture(ctx, MessageBoxPicture(ctx), kBoxWindow);
  try {
    WritePlainText(rt);
    ShowLines(rt);
  } catch (const rt::RuntimeError&) {
    try {
      RemovePlainText(rt);
    } catch (const rt::RuntimeError&) {
      // No plain text was made (the create itself failed): nothing to remove.
    }
    throw;
  }
  // The label line: the colour is still 200, so the spaces leave only index 0.
  rt.Locate(22, 9);
  rt.Print(std::string(24, ' '), false);
  rt.Kill(kPlainTextFile);
}

void ShowMessage(Context& ctx, int number) {
  ctx.rt.Open(MessageFile(number), rt::FileMode::kInput, kMessageFileNumber);
  MouseHide(ctx);
  MessageBox(ctx);
  MouseWaitRight(ctx);
}

}  // namespace engine
