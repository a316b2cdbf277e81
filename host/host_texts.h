#pragma once
// The host's own words (its menu, its question before quitting, its notices) in the
// edition's language: German for the German game, English for every other edition. The
// programs' texts are the programs' own (rt/catalogue.h); these belong to the window and the
// page around the game. UTF-8; the overlay draws them in the machine's font (code page 437).
#include <string>

namespace host {

enum class Words {
  kMenuTitle,
  kResume,
  kSlots,
  kSettings,
  kKeys,
  kQuit,
  kBack,
  kChangedLine1,
  kChangedLine2,
  kQuitAnyway,
  kSlotHeading,
  kSlotEmpty,
  kSlotAuto,
  kSlotHint1,
  kSlotHint2,
  kNothingCarried,
  kVolume,
  kMusic,
  kClicks,
  kSound,
  kOn,
  kOff,
  kFullscreen,
  kScale,
  kLanguage,
  kRealm,
  kRealmFull,
  kRealmClassic,
  kNextStart,
  kNoSound,
  kKeyMenu,
  kKeyFullscreen,
  kKeyShot,
  kKeyMute,
  kKeyVolume,
  kKeyLeft,
  kKeyRight,
  kKeyPad,
  kKeyPadCross,
  kKeyPadButtons,
  kNoticeVolume,    // followed by the percentage
  kNoticeMuted,
  kNoticeShot,      // followed by the file's name
  kNoticeShotFailed,
  kNoticeSlot,      // followed by the slot's name
  kNoticePad,
  kNoticeNextStart,
  kSlotWord,        // "Spielstand", before a number
  kPictureSize,     // the scale's row on a page
  kScaleFit,        // the page's picture as large as the page allows
  kCount
};

// The edition's language is English unless it is German (`language` as the machine's
// options keep it: empty for the German game).
bool EnglishEdition(const char* language);

const char* Say(Words words, bool english);

// A slot's name as the notices and the menu give it: "Spielstand 3", "Automatisch".
std::string SlotName(int number, bool english);

}  // namespace host
