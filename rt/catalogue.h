#pragma once
// The texts in code in the edition's language. German is the game's own language: every text
// in code is the German one, and with German nothing is looked up. Another edition brings a
// message catalogue (po/LANGUAGE.po, compiled by msgfmt into ORVANE.MO of its data folder),
// which the runtime reads through DOS when the program starts; Tr() then answers a German
// text with its translation, in code page 437 and padded with blanks to the German one's
// length where it is shorter, so that it covers the cells the German text covered. A longer
// one is never shown: it would print over whatever lies beyond the German text's cells.
//
// The catalogue is the process's: one program of one edition runs in a process.
//
// xgettext finds the texts by the keywords Tr (translated where it is shown), N_ (a text kept
// in a table and translated where it is shown) and Label (engine/room.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// Marks a German text in a table for the catalogue; the text is translated where it is shown.
constexpr const char* N_(const char* german) { return german; }

// The edition's text for a German one: the catalogue's translation, else the German text.
// A translation takes no more cells than its room: the German text's length, or `room`
// cells where the caller has more for it (a hover label's width, a line's place in a speech
// bubble). One that is longer (a damaged or foreign catalogue) is not shown: the text stays
// German, and standard error says so once.
const char* Tr(const char* german);
std::string Tr(const std::string& german);
const char* Tr(const char* german, size_t room);
std::string Tr(const std::string& german, size_t room);

// The edition's language ("en"), empty for the German game; the runtime sets it from the
// machine's options when the program starts.
const char* EditionLanguage();
void SetEditionLanguage(std::string_view language);

// The catalogue's name in the data of an edition (in the folder lang/LANGUAGE).
inline constexpr const char* kCatalogueFile = "ORVANE.MO";

// Takes the compiled catalogue (the GNU .mo format) as the texts of the process. False, and
// no catalogue (German texts), when the bytes are no catalogue.
bool LoadCatalogue(std::string_view mo);
// Back to the German texts.
void ClearCatalogue();
// How many texts the catalogue translates.
size_t CatalogueSize();

// UTF-8 text to code page 437, the font's characters; a character the font lacks becomes '?'.
std::string Cp437FromUtf8(std::string_view utf8);

}  // namespace rt
