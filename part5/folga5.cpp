// FOLGA5's start: the text screen cleared, the GameState from the hub, the music, the graphics
// mode, then the entrance room and the device room in turn. The program ends only through
// "Plan" in the entrance room (or a picture that cannot be shown, whose report ends it).
#include "part5/folga5.h"

#include "engine/game_state.h"
#include "engine/music.h"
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

int EntrancePicture(const Folga5& p) { return p.door_open == 1 ? 112 : 115; }

void Pause(Folga5& p, float seconds) { engine::DelayOrKey(p.ctx.rt, seconds); }

void Folga5Start(Folga5& p) {
  rt::Runtime& rt = p.ctx.rt;
  rt.Cls();
  // Started without the hub there is no "Daten.tmp": the bell, and the program ends.
  engine::TakeHandOffAtStart(rt, p.ctx.state);
  if (p.Is(slot::kMusicAvailable)) engine::StartMusic(p.ctx, kMusic);
  rt.Screen(13);
}

void PlayRooms(Folga5& p, int16_t first) {
  for (int16_t room = first;;) {
    room = engine::RoomLoop(p, room == kDeviceRoom ? DeviceRoom() : EntranceRoom());
  }
}

void Folga5Main(rt::Runtime& rt) {
  Folga5 p(rt);
  Folga5Start(p);
  PlayRooms(p, kEntrance);
}

}  // namespace part5
