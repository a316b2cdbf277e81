// The message box of the part programs: a message file DATEN02\KavNNN.msg, de-scrambled into
// the plain text file "juhu.txt", shown as 13 lines of 30 characters in colour 200 over the
// box picture, closed by the player with the right button.
//
// Gotchas:
// - The lines are read back from "juhu.txt" by counting characters (30, then 2 for the
//   CR LF), not as lines: a line longer than 30 shifts every line after it, and a file with
//   fewer than 13 lines ends the program with "Eingabe nach Dateiende". A missing message file
//   ends it already at the open with "Datei nicht gefunden". Both are the runtime's German
//   error report; "juhu.txt" is removed before the program ends, so nothing is left behind
//   (a program killed while its box is made leaves it: the hub's next start removes it).
// - The grid text is opaque: the 13 lines stand on a band of index 0 across the picture.
// - The box also clears the label line (row 22, columns 9 to 32).
#pragma once

#include <string>

namespace engine {

struct Context;

inline constexpr const char* kPlainTextFile = "juhu.txt";
inline constexpr int kMessageLines = 13;
inline constexpr int kMessageColumns = 30;
inline constexpr int kMessageColour = 200;

// "DATEN02\KavNNN.msg" for message NNN.
std::string MessageFile(int number);
// The box picture: "DATEN00\Daten122.kav" (FOLGA7 spells it "Daten122.Kav").
std::string MessageBoxPicture(const Context& ctx);

// Shows the message whose file the caller opened as file number 1 for input. Returns with
// file 1 closed, "juhu.txt" gone and the pointer as the caller left it.
void MessageBox(Context& ctx);

// The whole protocol of a room: open message NNN as file 1, hide the pointer, the box, wait
// for the right button (which leaves the pointer hidden). Redrawing the room over the box is
// the caller's business.
void ShowMessage(Context& ctx, int number);

}  // namespace engine
