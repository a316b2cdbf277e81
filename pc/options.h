#pragma once
// What the host tells the machine when it switches it on: the card and driver it has, the
// clock it runs on, where the game lives. Plain data, kept in the shared state so that every
// program of one machine sees the same.
#include <cstdint>

namespace pc {

enum class CardModel : uint8_t {
  kFull,      // DSP and FM chip at 220h
  kFmOnly,    // FM chip only
  kNone,      // nothing answers
  kLatching,  // a port that latches what base+6 got into base+0Ah, no FM
  kLatchingFm // the same with an FM chip
};

// Which emulator plays the FM chip: a fast table-driven one, or the cycle-exact one.
enum class OplCore : uint8_t { kFast, kExact };

// Which realm the game plays: the classic one, where the map opens three places and the four
// others show the danger picture, or the full one, where those four have part programs of
// their own (FOLGA2, FOLGA4, FOLGA6, FOLGA8) and the game can be played to its ending.
enum class Realm : uint8_t { kClassic, kFull };

struct MachineOptions {
  bool headless = false;
  CardModel card = CardModel::kFull;
  uint8_t fm_driver_vector = 0x80;  // 0: no resident driver
  // The system date; 0 = the host's date.
  uint16_t date_year = 0;
  uint8_t date_month = 0;
  uint8_t date_day = 0;
  bool mute = false;
  OplCore opl = OplCore::kFast;
  // The edition's language, whose data in lang/LANGUAGE of the game directory lie over the
  // game's own; empty: the German game as it came.
  char language[8] = {};
  // The realm; the programs started on this machine (the hub's journeys) see the same.
  Realm realm = Realm::kClassic;
  char game_dir[1024] = {};  // the directory DOS names resolve in
  char write_dir[1024] = {}; // where created and deleted files go (empty: game_dir)
  char shot_dir[1024] = {};  // where script shots go
  char wav_path[1024] = {};  // headless audio capture (empty: none)
};

}  // namespace pc
