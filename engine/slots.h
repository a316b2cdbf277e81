// The slots of the GameState by their meaning: the items of the inventory (1 = the player
// holds it, the name the hub's inventory gives it in quotes) and the progress flags of the
// puzzles, numbered 1 to 47 as "Daten.tmp" and "Score.dat" store them. Nearly all are 0/1
// flags; GameState::Is() tells a flag that is exactly 1.
//
// The classic programs (FOLGA3, FOLGA5, FOLGA7) use only the slots named here and carry every
// other one through their hand-off unchanged. The full realm's part programs keep their own
// progress in those others, named in each program's header (docs/realm.md, "The free slots
// used"):
//
//   FOLGA2 (part2/folga2.h)  29 the altar stone opened, 33 Mirelda's clover given
//   FOLGA4 (part4/folga4.h)  26 Wenzel's bed watered, 27 the settlers reconciled, 28 the log split
//   FOLGA6 (part6/folga6.h)  34 the boathouse open, 35 the cup taken, 36 the lamp taken,
//                            40 the marble fished
//   FOLGA8 (part8/folga8.h)  3 the anchor stopped, 7 the field box opened, 8 the crystal broken
//                            off, 47 Konrad freed (the ending)
//
// FOLGA6 also sets kBoardAllowed (19), which no classic program writes, and FOLGA8 reads
// kBoardSolved (11), which no classic program reads. Slots 10, 44 and 46 are used by no
// program.
#pragma once

namespace engine::slot {

inline constexpr int kAxe = 1;                // "Axt", taken in FOLGA3's boiler room
inline constexpr int kMagnetCard = 2;         // "Magnetkarte"
inline constexpr int kCloverLeaf = 4;         // "Kleeblatt"
inline constexpr int kCupHoldsAcid = 5;       // the cup holds the corrosive substance
inline constexpr int kCellarGrilleForced = 6; // the courtyard's cellar grille forced open
inline constexpr int kCrystal = 9;            // "Kristall"
inline constexpr int kBoardSolved = 11;       // FOLGA7's notice-board combination solved
inline constexpr int kUvLamp = 12;            // "Uv - Lampe"
inline constexpr int kLetter = 13;            // "Einladung", taken in FOLGA3's study
inline constexpr int kLetterDelivered = 14;   // handed over in FOLGA5: its way north opens
inline constexpr int kYellowKey = 15;         // "Gelber Schluessel", from FOLGA5's privy
inline constexpr int kCable = 16;             // "Kabel"
inline constexpr int kCup = 17;               // "Pokal"
inline constexpr int kSaltGrains = 18;        // "Salzkoerner", from the heap below the silo
inline constexpr int kBoardAllowed = 19;      // the notice board takes its combination
inline constexpr int kLampFitted = 20;        // the lamp by the pond fitted with the cable
inline constexpr int kSaltGratingOpen = 21;   // the silo's grating open, the salt heap below
inline constexpr int kPondIsFishSoup = 22;    // the pond has turned into fish soup
inline constexpr int kPowerPack = 23;         // "Powerpaeckchen"
inline constexpr int kSoupSalted = 24;        // the fish soup salted into the substance
inline constexpr int kBlueMarble = 25;        // "Blaue Murmel"
inline constexpr int kRedKey = 30;            // "Roter Schluessel"
inline constexpr int kBucket = 31;            // "Wassereimer", taken at the house front
inline constexpr int kBucketGone = 32;        // the bucket is gone from the house front
inline constexpr int kCrowbar = 37;           // "Brecheisen"
inline constexpr int kPowerPackFitted = 38;   // the power pack fitted into the time machine
inline constexpr int kBlueKey = 39;           // "Blauer Schluessel"
inline constexpr int kSprayCan = 41;          // "Spraydose"
inline constexpr int kSprayCanInTree = 42;    // the spray can left in the tree fork in 1687
// 1 when the resident FM music driver was found at the hub's start: the programs play music
// only then.
inline constexpr int kMusicAvailable = 43;
inline constexpr int kHintSeen = 45;          // FOLGA5's "Bild mit Hinweis" looked at

}  // namespace engine::slot
