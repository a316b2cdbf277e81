// FOLGA3, the part program of "Schloss Velmastein": a house with a time machine, its grounds,
// cellar, study and machine hall, and the year 1687. The hub starts it for the map's first
// location and takes the GameState back when the player chooses "Plan".
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/room.h"

namespace part3 {

namespace slot = engine::slot;

// The program's music: started with the program and again when the console is switched off.
inline constexpr const char* kMusic = "DATEN01\\Sound07.dat";

// Every room of the program and the console screen, by the number the room loop returns.
enum RoomId : int16_t {
  kHouseFront = 1,
  kCourtyard,
  kSideDoor,
  kGardenGate,
  kBoilerRoom,
  kCellarCorridor,
  kStudy,
  kMachineHall,
  kCabin,
  kConsole,
  kLandingSite,
  kOldTree,
  kCrossroads,
  kOldStudy,
  kOldCourtyard,
  kOldHouseFront,
};

struct Folga3;

// A scene plays one room (or a screen of its own, such as the console) from its entry and
// returns the room to enter next.
using Scene = int16_t (*)(Folga3&);
struct SceneEntry {
  int16_t room;
  Scene play;
};

// The scenes that are built, in scenes.cpp.
std::span<const SceneEntry> Scenes();

// The program's module-level variables.
struct Folga3 : engine::PartProgramState {
  explicit Folga3(rt::Runtime& rt) : PartProgramState(rt, engine::Program::kFolga3) {}

  // The doors of the grounds: program variables, not in the GameState, so every start of
  // FOLGA3 finds them shut again.
  bool side_door_open = false;
  bool garden_gate_open = false;
  // The time machine: its hatch in the hall, the year chosen on the console (0 none,
  // 1 = 1532, 2 = 1687, 3 = 1488), where it stands (0 today, 1 in 1687), and the hatch door
  // of its locker at the landing site of 1687. Program variables too.
  bool hatch_open = false;
  int16_t chosen_date = 0;
  bool at_target = false;
  bool hatch_door_open = false;

  // The rooms this program can enter. An exit into a room that is not among them stays
  // closed, so the player never walks into a room that is not there.
  std::span<const SceneEntry> scenes = Scenes();

  Scene SceneOf(int16_t room) const;
  bool Built(int16_t room) const { return SceneOf(room) != nullptr; }
};

using Room = engine::Room<Folga3>;
using Hotspot = engine::Hotspot<Folga3>;
using Exit = engine::Exit<Folga3>;

// An exit of the compass to `target`, open while the target is built and `open` holds.
Exit ExitTo(engine::Direction direction, RoomId target, engine::Condition<Folga3> open = {});

// Enters the rooms one after another from `first`; returns only by ending the program.
[[noreturn]] void PlayScenes(Folga3& p, int16_t first);

// The program: start-up from the hand-off file, then the house front.
void Folga3Main(rt::Runtime& rt);

// --- rooms_grounds.cpp: the four rooms around the house ---
const Room& HouseFront();
const Room& Courtyard();
const Room& SideDoor();
const Room& GardenGate();

// --- rooms_cellar.cpp: below the courtyard and behind the side door ---
const Room& BoilerRoom();
const Room& CellarCorridor();
const Room& Study();
// "Schaue" on the letter, in the study and in the old study: picture 009 over the room.
bool LookAtLetter(Folga3& p);
// The study's hotspots, today and in 1687: its letter (which differs), then the furniture
// (which does not).
std::vector<Hotspot> StudyHotspots(Hotspot letter);

// --- rooms_machine.cpp: the time machine's hall and its cabin ---
const Room& MachineHall();
const Room& Cabin();

// --- console.cpp: the console of the KAV 300, opened by the hall's switch ---
int16_t Console(Folga3& p);

// --- journeys.cpp: the cabin's start button ---
// The journey the chosen year decides: message 044, to 1687, back, or the crash.
void StartJourney(Folga3& p);

// --- rooms_1687.cpp: the world the machine reaches ---
const Room& LandingSite();
const Room& OldTree();
const Room& Crossroads();
const Room& OldStudy();
const Room& OldCourtyard();
const Room& OldHouseFront();

}  // namespace part3
