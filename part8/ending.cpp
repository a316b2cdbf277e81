// The ending, after the shell has dissolved: four pictures on the whole screen, each with its
// page of story in the black band below it (narration in 19, speech in 29, the last line in
// the heading colour 44), to the ending's music; the left button turns the page, as in the
// prologue. After the last page the state goes back to the map as "Plan" hands it back (slot
// 47 set), so that the player can save there. Where the hand-off cannot be written the player
// is told so on the label line and finds himself in the heart of the forest again, the
// ending's state kept for the next "Plan".
#include "engine/mouse.h"
#include "engine/music.h"
#include "engine/part_program.h"
#include "engine/picture.h"
#include "engine/text_renderer.h"
#include "engine/timing.h"
#include "part8/folga8.h"
#include "rt/catalogue.h"

namespace part8 {

namespace {

constexpr const char* kEndingMusic = "DATEN01\\Sound19.dat";
constexpr int kEmptyPlacePicture = 238;
constexpr int kFirstPicture = 240;
constexpr int kPages = 4;
constexpr int kTextX = 4;
constexpr int kLineHeight = 10;
constexpr int kFirstLineY = 139;
constexpr float kPageDelay_s = 0.5f;

// Colours of the prologue's pages.
constexpr int16_t kNarration = 19;
constexpr int16_t kSpeech = 29;
constexpr int16_t kHeading = 44;
constexpr int16_t kPromptColour = 15;

// One line of a page, from the top of the band down. Every German text is padded to 39
// characters, the room its translation may take.
struct EndingLine {
  int page = 0;
  int16_t colour = 0;
  const char* text = "";
};

constexpr EndingLine kLines[] = {
    {0, kNarration, rt::N_("Die Huelle zischte, wurde milchig und  ")},
    {0, kNarration, rt::N_("zerrann wie Zucker im Tee. Heraus trat ")},
    {0, kNarration, rt::N_("Onkel Konrad, blinzelnd, mitten im     ")},
    {0, kSpeech, rt::N_("Schritt: \"Nanu? Eben war doch Montag!\" ")},
    {0, kNarration, rt::N_("Seine Taschenuhr tickte wieder.        ")},
    {1, kSpeech, rt::N_("\"Drei Wochen? Potz Pendel! Und Du hast ")},
    {1, kSpeech, rt::N_("mich gefunden. Schulden sind Schulden:\"")},
    {1, kNarration, rt::N_("Er drueckte Dir zwanzig Mark in die    ")},
    {1, kSpeech, rt::N_("Hand. \"Die Zinsen zahle ich in Kuchen.\"")},
    {2, kNarration, rt::N_("Am Abend schlugen alle Uhren im Land   ")},
    {2, kNarration, rt::N_("zugleich. Auf der Insel drehte sich die")},
    {2, kNarration, rt::N_("Muehle, Jost und Wenzel spielten am    ")},
    {2, kNarration, rt::N_("Brunnen Murmeln, und Mireldas Steine   ")},
    {2, kNarration, rt::N_("standen wieder voller Glueck.          ")},
    {3, kSpeech, rt::N_("\"Zeit ist wie Salz\", sagte Konrad beim ")},
    {3, kSpeech, rt::N_("Tee in Velmastein. \"Eine Prise wuerzt, ")},
    {3, kSpeech, rt::N_("zu viel, und alles erstarrt.\"          ")},
    {3, kNarration, rt::N_("Velmaniens Uhren gingen wieder richtig.")},
    {3, kHeading, rt::N_("               - ENDE -                ")},
};

void Line(engine::Context& ctx, const char* text, int y, int16_t colour) {
  int16_t x = kTextX;
  int16_t py = int16_t(y);
  engine::TextRenderer(ctx, rt::Tr(text), x, py, 8, 0, colour, 0, 0, engine::kTextAtOnce);
}

void ShowPage(Folga8& p, int page) {
  engine::Context& ctx = p.ctx;
  engine::MouseHide(ctx);
  engine::ShowPicture(ctx, engine::PictureFile(kFirstPicture + page), 0, 0, 319, 199);
  int y = kFirstLineY;
  for (const EndingLine& line : kLines) {
    if (line.page != page) continue;
    Line(ctx, line.text, y, line.colour);
    y += kLineHeight;
  }
  int16_t x = 100, prompt_y = 191;
  engine::TextRenderer(ctx, rt::Tr("MAUSTASTE DRUECKEN"), x, prompt_y, 8, 0, kPromptColour, 0, 0,
                       engine::kTextAtOnce);
  engine::MouseShowPoll(ctx);
  engine::Delay(ctx.rt, kPageDelay_s);
}

void WaitForLeftButton(engine::Context& ctx) {
  do {
    engine::MouseShowPoll(ctx);
  } while (ctx.mouse.buttons != engine::kLeftButton);
}

}  // namespace

void EndSequence(Folga8& p) {
  engine::Context& ctx = p.ctx;
  const bool music = p.Is(slot::kMusicAvailable);
  if (music) {
    engine::StopMusic(ctx);
    engine::StartMusic(ctx, kEndingMusic);
  }
  for (int page = 0; page < kPages; ++page) {
    ShowPage(p, page);
    WaitForLeftButton(ctx);
  }
  p.SetSlot(forest_slot::kKonradFree, 1);
  engine::PartProgramEnd(ctx);
  // Still here: the hand-off could not be written. The heart of the forest as it is now, on
  // the whole screen (the ending covered the frame and the bar), and the forest's music.
  if (music) {
    engine::StopMusic(ctx);
    engine::StartMusic(ctx, kForestMusic);
  }
  engine::MouseHide(ctx);
  engine::ShowPicture(ctx, engine::PictureFile(kEmptyPlacePicture), 0, 0, 319, 199);
  p.exit_code = kHeart;
}

}  // namespace part8
