// FOLGA5's start: the text screen cleared, the GameState from the hub, the music, the graphics
// mode, then the entrance room and the device room in turn. The program ends only through
// "Plan" in the entrance room (or a picture that cannot be shown, whose report ends it).
#include "part5/folga5.h"

#include "engine/game_state.h"
#include "engine/music.h"
#include "engine/part_program.h"
#include "engine/timing.h"

namespace part5 {

namespace {
constexpr const char* kMusic = "DATEN01\\Sound03.dat";
}

void ShowPictureIn(Folga5& p, int number, const engine::Window& window) {
  p.picture_name = engine::PictureFile(number);
  p.picture_window = window;
  engine::DrawPicture(p);
}

int EntrancePicture(const Folga5& p) { return p.door_open ? 112 : 115; }

void Pause(Folga5& p, float seconds) { engine::DelayOrKey(p.ctx.rt, seconds); }

void Folga5Start(Folga5& p) { engine::PartProgramStart(p.ctx, kMusic); }

// The entrance first: the room of a number not listed.
constexpr engine::RoomEntry<Folga5> kRooms[] = {{kEntrance, EntranceRoom},
                                                {kDeviceRoom, DeviceRoom}};

const Room& TableOf(int16_t room) { return engine::TableOf<Folga5>(kRooms, room); }

void PlayRooms(Folga5& p, int16_t first) {
  for (int16_t room = first;;) room = engine::RoomLoop(p, TableOf(room));
}

void Folga5Main(rt::Runtime& rt) {
  Folga5 p(rt);
  Folga5Start(p);
  PlayRooms(p, kEntrance);
}

}  // namespace part5
