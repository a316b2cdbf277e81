// The host's own words.
#include "host/host_texts.h"

#include <cstring>

namespace host {

namespace {

// Looks up the host's words in a table that holds a German and an English text for each, picked by
// a flag the caller passes in. A value of Words is the index into that table, so the two lists
// must keep the same order. EnglishEdition turns a language code into the flag, Say reads one
// text, and SlotName builds on Say to name a save slot.
struct Pair {
  const char* german;
  const char* english;
};

// In the order of Words.
constexpr Pair kWords[] = {
    {"ORVANE", "ORVANE"},
    {"Weiterspielen", "Go on playing"},
    {"Spielstände", "Saved games"},
    {"Einstellungen", "Settings"},
    {"Tasten", "Keys"},
    {"Beenden", "Quit"},
    {"Zurück", "Back"},
    {"Das Spiel hat sich seit dem", "The game has changed since"},
    {"letzten Sichern verändert.", "it was last saved."},
    {"Trotzdem beenden", "Quit anyway"},
    {"Spielstand für Sichern/Laden", "Slot for saving and loading"},
    {"leer", "empty"},
    {"Auto", "Auto"},
    {"Sichern und Laden auf der Karte", "Save and Load on the map use"},
    {"nehmen den gewählten Stand.", "the slot chosen here."},
    {"nichts im Gepäck", "carries nothing"},
    {"Lautstärke", "Volume"},
    {"Musik", "Music"},
    {"Klicks", "Clicks"},
    {"Ton", "Sound"},
    {"an", "on"},
    {"aus", "off"},
    {"Vollbild", "Full screen"},
    {"Fenstergröße", "Window size"},
    {"Sprache", "Language"},
    {"Spielwelt", "Realm"},
    {"ganz", "full"},
    {"klassisch", "classic"},
    {"gilt beim nächsten Start", "applies at the next start"},
    {"kein Tonausgang", "no sound device"},
    {"Esc, Start  Menü", "Esc, Start  menu"},
    {"F11         Vollbild", "F11         full screen"},
    {"F12         Bildschirmfoto", "F12         screenshot"},
    {"M           Ton aus und an", "M           sound off and on"},
    {"+ -         lauter, leiser", "+ -         louder, softer"},
    {"Maus links  Verb, Klick", "Mouse left  verb, click"},
    {"Maus rechts Meldung schließen", "Mouse right close a message"},
    {"Pad-Stick   Zeiger", "Pad stick   pointer"},
    {"Pad-Kreuz   Zeiger", "Pad d-pad   pointer"},
    {"Pad A, B    Maustasten", "Pad A, B    mouse buttons"},
    {"Lautstärke ", "Volume "},
    {"Ton aus", "Sound off"},
    {"Bildschirmfoto: ", "Screenshot saved: "},
    {"Bildschirmfoto nicht gesichert", "Screenshot not saved"},
    {" gewählt", " chosen"},
    {"Gamepad verbunden", "Gamepad connected"},
    {"Gilt beim nächsten Start", "Applies at the next start"},
    {"Spielstand", "Slot"},
    {"Bildgröße", "Picture size"},
    {"füllend", "fit"},
};
// Catches a row left out or added, but not two rows swapped: those still compile and show the
// wrong words.
static_assert(sizeof kWords / sizeof kWords[0] == size_t(Words::kCount), "a text for each word");

}  // namespace

bool EnglishEdition(const char* language) {
  // Null and the empty code count as German, as "de" does; a code such as "fr" gives English.
  return language && language[0] && std::strcmp(language, "de") != 0;
}

const char* Say(Words words, bool english) {
  // The index is not checked, so kCount, which has no row, must not be passed.
  const Pair& p = kWords[size_t(words)];
  return english ? p.english : p.german;
}

std::string SlotName(int number, bool english) {
  // Slot 0 has a name without a number; 3 gives "Spielstand 3" or "Slot 3".
  if (number == 0) return english ? "Automatic" : "Automatisch";
  return std::string(Say(Words::kSlotWord, english)) + " " + std::to_string(number);
}

}  // namespace host
