// The window's comforts around the game.
#include "host/comforts.h"

#include <algorithm>
#include <cstdio>

#include "host/frame.h"
#include "host/host_texts.h"
#include "host/pacing.h"
#include "host/save_slots.h"
#include "pc/machine.h"

namespace host {

namespace {

// The menu's loop looks at the window this often when nothing comes.
constexpr int kMenuWaitMs = 100;
// The gamepad's pointer moves in steps this far apart.
constexpr int kPadStepMs = 8;
// The stick pushed this far is a step up or down in the menu.
constexpr int kStickRow = 20000;

// The part after the last slash: "shots/a.png" gives "a.png". A path without a slash comes back
// whole, and one that ends in a slash gives an empty name.
std::string FileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The menu is built from english_, which works because english_ is declared before menu_ in the
// class; members are initialised in the order of their declaration, not of this list. machine_
// stays null until Attach, and until then Handle, Service and the menu's methods return early.
Comforts::Comforts(ComfortWindow& window, const HostOptions& options, SoundControl& sound)
    : window_(window), options_(options), sound_(sound),
      english_(EnglishEdition(options.machine.language)), menu_(english_),
      settings_(LoadSettings(options.settings_path)) {
  MenuValues& v = menu_.values();
  v.music = options.music;
  v.clicks = options.clicks;
  // The choices for the next start begin as what runs now; a language or realm kept in the
  // settings file then replaces them. So the menu can show English as chosen while english_ still
  // says that this run is German.
  v.english_next = english_;
  v.realm_next = options.machine.realm;
  if (settings_.language) v.english_next = EnglishEdition(settings_.language->c_str());
  if (settings_.realm) v.realm_next = *settings_.realm;
  v.slot = options.slot;
  // Game controllers come in as events, the ones there already as well.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The pads are closed while SDL's controller subsystem still runs; after SDL_QuitSubSystem the
// handles could no longer be used.
Comforts::~Comforts() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Only the pointer is kept, so the machine has to outlive its use here. The gains come from the
// start's options, as the menu's values did in the constructor.
void Comforts::Attach(pc::Machine& machine) {
  machine_ = &machine;
  machine.mixer().SetGains(VolumeGain(options_.music), VolumeGain(options_.clicks));
  // A slot other than the first is told, so that the player knows where "Sichern" goes.
  if (options_.slot != 1) {
    Notice(SlotName(options_.slot, english_) + Say(Words::kNoticeSlot, english_));
  }
}

void Comforts::Notice(const std::string& text) { notices_.Show(text, MonotonicNs()); }

// The save watch hears of every use of a file; only a written hand-off is copied on to the
// automatic slot. A copy that fails is reported on stderr and the game goes on.
void Comforts::FileUsed(const std::string& dos_name, pc::FileUse use) {
  watch_.FileUsed(dos_name, use);
  if (use == pc::FileUse::kWritten && NamesRootFile(dos_name, kHandOffName) && machine_) {
    const std::string problem = CopyHandOffToAuto(machine_->options());
    if (!problem.empty()) std::fprintf(stderr, "orvane: automatic save: %s\n", problem.c_str());
  }
}

// With no settings path the changes last only as long as this object. The host:: is needed below,
// because the member of the same name hides the free function.
void Comforts::SaveSettings() {
  if (options_.settings_path.empty()) return;
  const std::string problem = host::SaveSettings(options_.settings_path, settings_);
  if (!problem.empty()) std::fprintf(stderr, "orvane: settings: %s\n", problem.c_str());
}

// Here the sound has already changed by the window's keys, so the values flow from sound_ into the
// menu and the settings. Apply's kSound goes the other way, from the menu to sound_.
void Comforts::SoundKeyed() {
  MenuValues& v = menu_.values();
  v.volume = sound_.volume();
  v.muted = sound_.muted();
  settings_.volume = v.volume;
  settings_.mute = v.muted;
  SaveSettings();
  Notice(v.muted ? std::string(Say(Words::kNoticeMuted, english_))
                 : Say(Words::kNoticeVolume, english_) + std::to_string(v.volume) + " %");
}

void Comforts::FullscreenSwitched(bool on) {
  menu_.values().fullscreen = on;
  settings_.fullscreen = on;
  SaveSettings();
}

// An empty path stands for a screenshot that could not be written.
void Comforts::ScreenshotTaken(const std::string& path) {
  Notice(path.empty() ? std::string(Say(Words::kNoticeShotFailed, english_))
                      : Say(Words::kNoticeShot, english_) + FileName(path));
}

// Called also while the menu is open, to turn it to another page, as Quit does. The values that
// the window's own keys can change are read afresh, so that the menu does not show old ones.
void Comforts::OpenMenu(MenuPage page) {
  if (!machine_) return;
  MenuValues& v = menu_.values();
  v.volume = sound_.volume();
  v.muted = sound_.muted();
  v.fullscreen = window_.Fullscreen();
  // At least 1, or the clamp below would get an upper bound under its lower one. A kept scale of 5
  // where 3 is the largest that fits shows as 3; the setting itself stays 5 until the player
  // changes it.
  v.max_scale = std::max(1, window_.MaxScale());
  v.scale = std::clamp(settings_.scale.value_or(options_.scale), 1, v.max_scale);
  menu_.Open(page);
  // paused_ remembers that the clock is held, so that opening a second page does not hold it again
  // and each Hold is matched by one Release in CloseMenu.
  if (!paused_.load()) {
    machine_->clock().Hold();
    paused_.store(true);
  }
}

// The menu and the clock are checked apart: a menu that is closed already still gets its clock
// released, and a second call does nothing.
void Comforts::CloseMenu() {
  if (menu_.open()) menu_.Close();
  if (paused_.load() && machine_) {
    machine_->clock().Release();
    paused_.store(false);
  }
}

// The flag is set before the clock is released, so whatever goes on then finds the machine already
// switched off.
void Comforts::PowerOff() {
  if (machine_) machine_->state().power_off.store(1);
  // A held clock would keep a child program from reaching the poll that ends it.
  CloseMenu();
}

void Comforts::Quit() {
  if (!machine_) return;
  // Closing the window again while the question stands neither answers it nor opens it anew.
  if (menu_.open() && menu_.page() == MenuPage::kAskQuit) return;  // asked already
  if (watch_.AskBeforeQuit(*machine_)) {
    OpenMenu(MenuPage::kAskQuit);
  } else {
    PowerOff();
  }
}

// The menu has changed its values before it returns an action; v refers to them. Each case carries
// the new value to its owner and then keeps it in the settings file.
void Comforts::Apply(MenuAction action) {
  const MenuValues& v = menu_.values();
  switch (action) {
    case MenuAction::kNone: break;
    case MenuAction::kResume: CloseMenu(); break;
    case MenuAction::kQuit:
      if (machine_ && watch_.AskBeforeQuit(*machine_)) {
        // The menu's own Open is enough here, as the clock is held already and only the page
        // changes.
        menu_.Open(MenuPage::kAskQuit);
      } else {
        PowerOff();
      }
      break;
    case MenuAction::kQuitNow: PowerOff(); break;
    case MenuAction::kSound:
      // Volume and mute belong to the sound control, the balance of music and clicks to the
      // machine's mixer.
      sound_.SetVolume(v.volume);
      sound_.SetMuted(v.muted);
      if (machine_) machine_->mixer().SetGains(VolumeGain(v.music), VolumeGain(v.clicks));
      settings_.volume = v.volume;
      settings_.mute = v.muted;
      settings_.music = v.music;
      settings_.clicks = v.clicks;
      SaveSettings();
      window_.SoundChanged();
      break;
    case MenuAction::kFullscreen:
      window_.SetFullscreen(v.fullscreen);
      settings_.fullscreen = v.fullscreen;
      SaveSettings();
      break;
    case MenuAction::kScale:
      window_.SetScale(v.scale);
      settings_.scale = v.scale;
      SaveSettings();
      break;
    // Only kept in the file: english_ does not change, so even this notice still appears in the
    // language of the running edition.
    case MenuAction::kNextStart:
      settings_.language = v.english_next ? "en" : kGerman;
      settings_.realm = v.realm_next;
      SaveSettings();
      Notice(Say(Words::kNoticeNextStart, english_));
      break;
    case MenuAction::kSlot:
      // The slot changes at once for the running machine, and through the settings for later
      // starts.
      if (machine_) UseSlot(*machine_, SaveSlot{v.slot});
      settings_.slot = v.slot;
      SaveSettings();
      Notice(SlotName(v.slot, english_) + Say(Words::kNoticeSlot, english_));
      break;
  }
}

// Turns a key into a menu step and carries out what comes of it; false means the key is not the
// menu's and KeyDown decides. Shift does not count as a modifier here.
bool Comforts::MenuKeyDown(const SDL_Keysym& k) {
  const bool plain = (k.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
  MenuKey key;
  switch (k.sym) {
    case SDLK_UP: key = MenuKey::kUp; break;
    case SDLK_DOWN: key = MenuKey::kDown; break;
    case SDLK_LEFT: key = MenuKey::kLeft; break;
    case SDLK_RIGHT: key = MenuKey::kRight; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      if (!plain) return false;  // Alt+Enter is the window's
      key = MenuKey::kEnter;
      break;
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE: key = MenuKey::kBack; break;
    default: return false;
  }
  Apply(menu_.Key(key));
  return true;
}

bool Comforts::Handle(const SDL_Event& e) {
  if (!machine_) return false;
  // Taken before the event is dealt with, since it may open the menu or turn its page;
  // ReadSlotsOnArrival compares the two states afterwards.
  const MenuPage before = menu_.page();
  const bool was_open = menu_.open();
  bool taken = false;
  switch (e.type) {
    case SDL_QUIT:
      Quit();
      taken = true;
      break;
    case SDL_KEYDOWN:
      taken = KeyDown(e.key);
      break;
    case SDL_KEYUP:
      taken = menu_.open();
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      taken = MenuPointer(e);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      PadAdded(e.cdevice.which);
      taken = true;
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      PadRemoved(e.cdevice.which);
      taken = true;
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      PadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      taken = true;
      break;
    case SDL_CONTROLLERAXISMOTION:
      PadAxis(e.caxis.axis, e.caxis.value);
      taken = true;
      break;
    default:
      break;
  }
  ReadSlotsOnArrival(was_open, before);
  return taken;
}

bool Comforts::KeyDown(const SDL_KeyboardEvent& e) {
  const SDL_Keysym& k = e.keysym;
  if (menu_.open()) {
    if (MenuKeyDown(k)) return true;
    // The window's own keys (fullscreen, screenshot, sound) still work; no other key
    // reaches the machine while it is held.
    const bool window_key = k.sym == SDLK_F11 || k.sym == SDLK_F12 || k.sym == SDLK_m ||
                            k.sym == SDLK_PLUS || k.sym == SDLK_KP_PLUS ||
                            k.sym == SDLK_EQUALS || k.sym == SDLK_MINUS ||
                            k.sym == SDLK_KP_MINUS || k.sym == SDLK_RETURN;
    // True swallows the key: a letter such as "a" stops here, while F11 is passed on. Return gets
    // this far only with Ctrl, Alt or GUI held, because MenuKeyDown took the plain one.
    return !window_key;
  }
  if (k.sym == SDLK_ESCAPE && (k.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0) {
    // A held Escape opens nothing by its repeats, but they are taken too, so the machine does not
    // see them.
    if (!e.repeat) OpenMenu(MenuPage::kMain);
    return true;
  }
  return false;
}

bool Comforts::MenuPointer(const SDL_Event& e) {
  if (!menu_.open()) return false;
  const int wx = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
  const int wy = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
  int lx = 0, ly = 0;
  window_.ToLayer(wx, wy, &lx, &ly);
  // The counter is part of Version(), so only a real move in the layer's coordinates asks for a
  // new picture.
  if (lx != pointer_x_ || ly != pointer_y_) {
    pointer_x_ = lx;
    pointer_y_ = ly;
    ++pointer_moves_;
  }
  // 1 is the left button, 2 the right; moves, releases and other buttons pass as 0.
  int pressed = 0;
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    pressed = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
  }
  Apply(menu_.Pointer(lx, ly, pressed));
  return true;
}

void Comforts::PadAdded(int device) {
  if (!SDL_IsGameController(device)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(device);
  if (!pad) return;
  // SDL announces a pad by its device index but its removal by the instance id, so the map is
  // keyed by the id.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (pads_.count(id)) {
    // SDL counts the openings of a controller; this close gives back only the second one, and the
    // pad in the map stays open.
    SDL_GameControllerClose(pad);  // told twice (the ones there at the start)
    return;
  }
  pads_[id] = pad;
  Notice(Say(Words::kNoticePad, english_));
}

void Comforts::PadRemoved(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
  // A pad pulled out lets its buttons and its stick go.
  pad_ = PadPointer();
  if (pad_buttons_ != 0) {
    pad_buttons_ = 0;
    window_.ButtonsChanged();
  }
}

// Reads the disk once per arrival, not at every event while the page shows. was_open matters
// because a closed menu may still name the slots as its last page.
void Comforts::ReadSlotsOnArrival(bool was_open, MenuPage before) {
  if (!menu_.open() || menu_.page() != MenuPage::kSlots) return;
  if (was_open && before == MenuPage::kSlots) return;
  std::vector<SlotSummary> slots;
  for (SaveSlot s : AllSlots()) slots.push_back(ReadSlot(machine_->options(), s, english_));
  menu_.SetSlots(std::move(slots));
}

void Comforts::PadButton(Uint8 button, bool down) {
  if (menu_.open()) {
    if (!down) return;
    switch (button) {
      case SDL_CONTROLLER_BUTTON_DPAD_UP: Apply(menu_.Key(MenuKey::kUp)); break;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Apply(menu_.Key(MenuKey::kDown)); break;
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Apply(menu_.Key(MenuKey::kLeft)); break;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Apply(menu_.Key(MenuKey::kRight)); break;
      case SDL_CONTROLLER_BUTTON_A: Apply(menu_.Key(MenuKey::kEnter)); break;
      case SDL_CONTROLLER_BUTTON_B: Apply(menu_.Key(MenuKey::kBack)); break;
      case SDL_CONTROLLER_BUTTON_START: Apply(menu_.Key(MenuKey::kClose)); break;
      default: break;
    }
    return;
  }
  uint16_t bit = 0;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: bit = pc::Mouse::kLeft; break;
    case SDL_CONTROLLER_BUTTON_B: bit = pc::Mouse::kRight; break;
    case SDL_CONTROLLER_BUTTON_START:
      if (down) OpenMenu(MenuPage::kMain);
      return;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: {
      // The d-pad as the pads there hold it now.
      int dx = 0, dy = 0;
      // Added up over all pads from their present state rather than from this event: left and
      // right held together give 0, and letting one go leaves the other in force.
      for (auto& [id, pad] : pads_) {
        dx += SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) -
              SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        dy += SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN) -
              SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
      }
      pad_.Dpad(dx, dy);
      // Steps the pointer at once instead of at the program's next poll.
      Service();
      return;
    }
    default: return;
  }
  const uint16_t held = down ? uint16_t(pad_buttons_ | bit) : uint16_t(pad_buttons_ & ~bit);
  // The window is told only when the bits really differ.
  if (held != pad_buttons_) {
    pad_buttons_ = held;
    window_.ButtonsChanged();
  }
}

void Comforts::PadAxis(Uint8 axis, Sint16 value) {
  if (menu_.open()) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    // The stick counts as a key once per push: at -25000 it gives one step up, moving on to -30000
    // gives none, and only a return below 20000 either way, or a push to the other side, lets it
    // step again.
    const int push = value <= -kStickRow ? -1 : value >= kStickRow ? 1 : 0;
    if (push != stick_row_ && push != 0) Apply(menu_.Key(push < 0 ? MenuKey::kUp : MenuKey::kDown));
    stick_row_ = push;
    return;
  }
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) pad_.StickX(value);
  if (axis == SDL_CONTROLLER_AXIS_LEFTY) pad_.StickY(value);
  Service();
}

// Moves the machine's mouse by the pad's step, kept within the range the mouse has at this moment.
// While the menu is open the pad drives the menu and the pointer stands still.
void Comforts::Service() {
  if (!machine_ || menu_.open()) return;
  if (!pad_.moving()) {
    pad_.Step(MonotonicNs());
    return;
  }
  const PadPointer::Move move = pad_.Step(MonotonicNs());
  if (move.dx == 0 && move.dy == 0) return;
  pc::Mouse& mouse = machine_->mouse();
  const pc::Mouse::Range r = mouse.CurrentRange();
  mouse.HostMove(std::clamp(mouse.x() + move.dx, int(r.x_min), int(r.x_max)),
                 std::clamp(mouse.y() + move.dy, int(r.y_min), int(r.y_max)));
}

// The earlier of two needs: the pad's next step while it moves, and the end of the notice on show.
int Comforts::WakeMs() const {
  int ms = -1;
  if (pad_.moving() && !menu_.open()) ms = kPadStepMs;
  if (const uint64_t ends = notices_.EndsNs()) {
    const uint64_t now = MonotonicNs();
    // Rounded up past the end: with 2.5 ms left this gives 3, so the window does not wake just
    // before the notice is over. One already over gives 0.
    const int left = now >= ends ? 0 : int((ends - now) / 1'000'000) + 1;
    ms = ms < 0 ? left : std::min(ms, left);
  }
  return ms;
}

// Keeps the program inside this call until the menu closes or the machine goes off. in_menu_loop_
// stops a second loop from starting inside PumpAndShow.
void Comforts::RunMenuIfOpen() {
  if (in_menu_loop_ || !machine_ || !modal_) return;
  in_menu_loop_ = true;
  while (menu_.open() && !machine_->state().power_off.load()) {
    const int wake = WakeMs();
    // Never longer than kMenuWaitMs, even with nothing due, so that a power-off set elsewhere is
    // noticed soon.
    window_.PumpAndShow(wake < 0 ? kMenuWaitMs : std::min(wake, kMenuWaitMs));
  }
  in_menu_loop_ = false;
  // A power-off from outside leaves the menu open; closing it here releases the clock.
  if (machine_->state().power_off.load()) CloseMenu();
}

// Three counters in one number; the factors keep a step in one from looking like a step in
// another, and unsigned overflow simply wraps. The time is passed because a notice can end without
// any event.
uint32_t Comforts::Version() {
  return menu_.version() * 7919u + notices_.Version(MonotonicNs()) * 104729u + pointer_moves_;
}

// Draws from the bottom up: menu, notice, pointer. The time is read once, so the test for a notice
// and its drawing agree.
void Comforts::Compose(uint32_t* pixels, int stride_px, int frame_w, int frame_h,
                       const InkTable& inks, uint32_t white, uint32_t black) {
  const uint64_t now = MonotonicNs();
  if (!menu_.open() && !notices_.Current(now)) return;
  Canvas canvas(pixels, stride_px, frame_w, frame_h, inks);
  if (menu_.open()) {
    menu_.Draw(canvas);
  }
  notices_.Draw(canvas, now);
  // pointer_x_ is -1 until the mouse has first been seen over the open menu; until then no arrow
  // is drawn.
  if (menu_.open() && pointer_x_ >= 0) {
    const LayerPlace& p = canvas.place();
    // From layer to frame pixels: with the layer placed at x 20 and a factor of 2, layer column 50
    // lands on 120.
    DrawPointerArgb(pixels, stride_px, frame_w, frame_h, p.x + pointer_x_ * p.sx,
                    p.y + pointer_y_ * p.sy, white, black);
  }
}

}  // namespace host
