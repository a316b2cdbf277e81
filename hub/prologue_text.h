// The prologue's story text: ten pages, each line with its place and colour on the page.
#pragma once

namespace hub {

// One line of a prologue page, drawn with the bitmap text renderer at (x, y) in pixels with an
// advance of 8; colour 19 is narration, 29 direct speech. Every text is 38 characters (one is
// 39), blanks included, plain ASCII.
struct PrologueLine {
  int page = 0;
  int x = 0;
  int y = 0;
  int colour = 0;
  const char* text = "";
};

inline constexpr int kProloguePages = 10;
inline constexpr int kPrologueLineCount = 110;

// In page order, and within a page from top to bottom: the German prologue, and the one of
// the edition's language (the German one where the edition has none). Both are made at build
// time from assets/prologue (tools/prologue_table.cmake).
extern const PrologueLine kPrologueLines[kPrologueLineCount];
const PrologueLine (&PrologueLines())[kPrologueLineCount];

}  // namespace hub
