// The settlers' speech: a bubble drawn over the room beside the speaker's head, his words typed
// into it, closed with the right button as a message box is. What a person says is a bubble;
// what the player sees is a message box.
//
// The bubble is drawn with the runtime's lines in the colours of the tower spirit's bubble
// (parchment, a darker rim, a light inner line), its tail pointing at the speaker; the words
// are the text renderer's, in black, 7 pixels a character, 10 a line. The room picture covers
// it again at the end of the pass (RedrawPending).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace part4 {

struct Folga4;

// A bubble holds at most this many characters a line and this many lines.
inline constexpr int kBubbleColumns = 24;
inline constexpr int kBubbleRows = 5;
inline constexpr int16_t kBubbleAdvance = 7;
inline constexpr int16_t kBubbleLineHeight = 10;
// The bubble's colours: parchment 9, its rim parchment 3, the inner line parchment 10; the words.
inline constexpr int16_t kBubbleFill = 238;
inline constexpr int16_t kBubbleRim = 231;
inline constexpr int16_t kBubbleLight = 239;
inline constexpr int16_t kBubbleInk = 0;

// Where a speaker's bubbles go: the bubble's top left corner and the tip of its tail.
struct BubblePlace {
  int16_t left = 0;
  int16_t top = 0;
  int16_t tip_x = 0;
  int16_t tip_y = 0;
};

// A bubble's text parts its lines with '|': the catalogue hands a translation over in the
// font's code page, which has no line end.
inline constexpr char kBubbleLineBreak = '|';

// A text's lines as the bubble shows them: parted at '|', trailing blanks dropped (the
// translation comes padded to the German length).
std::vector<std::string> BubbleLines(std::string_view text);

// The bubble's rectangle for a text at a place, corners included.
struct BubbleBox {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
BubbleBox BubbleFor(const BubblePlace& place, std::string_view text);

// Draws the bubble with `german`'s words (the edition's translation), typed, and waits for the
// right button. The pointer is hidden for it; the screen keeps the bubble.
void ShowBubble(Folga4& p, const BubblePlace& place, const char* german);
// A person's answer in a room: the bubble, then the room drawn again at the end of the pass.
bool Say(Folga4& p, const BubblePlace& place, const char* german);

// The next of a person's texts in turn; `counter` is his. It counts to 60, a multiple of every
// set's length, so that the turn goes on where it was when the set he talks from changes.
template <size_t N>
const char* NextLine(int16_t& counter, const std::array<const char*, N>& said) {
  const char* text = said[size_t(counter) % N];
  counter = int16_t((counter + 1) % 60);
  return text;
}

}  // namespace part4
