// The scenes of FOLGA3 that are built: one line a room. A room that is not listed here cannot
// be entered; the exits and hotspots that lead to it stay closed (see part3/README.md).
#include "part3/folga3.h"

namespace part3 {

namespace {

template <const Room& (*Table)()>
int16_t Play(Folga3& p) {
  return engine::RoomLoop(p, Table());
}

constexpr SceneEntry kScenes[] = {
    {kHouseFront, Play<HouseFront>},
    {kCourtyard, Play<Courtyard>},
    {kSideDoor, Play<SideDoor>},
    {kGardenGate, Play<GardenGate>},
    {kBoilerRoom, Play<BoilerRoom>},
    {kCellarCorridor, Play<CellarCorridor>},
    {kStudy, Play<Study>},
    {kMachineHall, Play<MachineHall>},
    {kCabin, Play<Cabin>},
    {kConsole, Console},
    {kLandingSite, Play<LandingSite>},
    {kOldTree, Play<OldTree>},
    {kCrossroads, Play<Crossroads>},
    {kOldStudy, Play<OldStudy>},
    {kOldCourtyard, Play<OldCourtyard>},
    {kOldHouseFront, Play<OldHouseFront>},
};

}  // namespace

std::span<const SceneEntry> Scenes() { return kScenes; }

Scene Folga3::SceneOf(int16_t room) const {
  const SceneEntry* entry = engine::FindRoom(scenes, room);
  return entry ? entry->play : nullptr;
}

Exit ExitTo(engine::Direction direction, RoomId target, engine::Condition<Folga3> open) {
  return {direction, target, [target, open = std::move(open)](const Folga3& p) {
            return p.Built(target) && (!open || open(p));
          }};
}

void PlayScenes(Folga3& p, int16_t first) {
  int16_t room = first;
  int16_t came_from = 0;
  for (;;) {
    const Scene scene = p.SceneOf(room);
    if (!scene) {
      // Every way into a room asks Built() first. Should a scene still name a room that is
      // not there, the player goes back where he came from; with nowhere to go, the program
      // ends as it would after "Plan", handing the state back (and with no room to stay in
      // where the hand-off cannot be written, it ends without).
      if (came_from == 0) {
        engine::LeaveForMap(p);
        p.ctx.rt.End(0);
      }
      room = came_from;
      came_from = 0;
      continue;
    }
    came_from = room;
    room = scene(p);
  }
}

}  // namespace part3
