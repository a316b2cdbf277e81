// A start that ends before the game: the message box's texts in each edition's language, and
// the choice of showing the box at all, which must never fall on a headless or scripted run
// or on one without a display. No display is needed: the box is a function handed in.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "host/start_problem.h"

namespace {

using host::StartProblem;
using host::StartProblemKind;

// Guards the texts: each problem has its German and its English text, the German one for
// the German game (no language, or "de") and the English one for every other edition; each
// names the folder or the reason it is about, and the German ones are German, umlauts and all.
TEST(StartProblem, TextsInTheEditionsLanguage) {
  const struct {
    StartProblem problem;
    const char* german;
    const char* english;
  } cases[] = {
      {{StartProblemKind::kNoDataHome, ""}, "Weder XDG_DATA_HOME noch HOME ist gesetzt",
       "Neither XDG_DATA_HOME nor HOME is set"},
      {{StartProblemKind::kDataDirectory, "/home/p/datei/orvane"},
       "Der Ordner für die Spielstände lässt sich nicht anlegen:\n/home/p/datei/orvane\n",
       "The folder for the saved games cannot be made:\n/home/p/datei/orvane\n"},
      {{StartProblemKind::kAlreadyRunning, "/home/p/.local/share/orvane"},
       "Orvane läuft schon, mit den Spielständen in\n/home/p/.local/share/orvane\n",
       "Orvane is already running, with the saved games in\n/home/p/.local/share/orvane\n"},
      {{StartProblemKind::kNoWindow, "no such display :7"},
       "Orvane kann sein Fenster nicht öffnen:\nno such display :7",
       "Orvane cannot open its window:\nno such display :7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.english);
    for (const char* language : {"", "de"}) {
      const std::string text = host::StartProblemText(c.problem, language);
      EXPECT_NE(text.find(c.german), std::string::npos) << text;
      EXPECT_EQ(text.find(c.english), std::string::npos) << text;
    }
    for (const char* language : {"en", "fr"}) {
      const std::string text = host::StartProblemText(c.problem, language);
      EXPECT_NE(text.find(c.english), std::string::npos) << text;
      EXPECT_EQ(text.find(c.german), std::string::npos) << text;
    }
  }
}

// Guards the choice: a box only for a run in a window with a display to show it on, never
// for a headless or scripted run, never without DISPLAY or WAYLAND_DISPLAY, never on an SDL
// driver that shows nothing. The terminal is told every time, the box at most once.
TEST(StartProblem, BoxOnlyWithADisplayAndNoOneScripting) {
  const struct {
    const char* what;
    std::map<std::string, std::string> env;
    bool headless, scripted, box;
  } cases[] = {
      {"desktop, X", {{"DISPLAY", ":0"}}, false, false, true},
      {"desktop, Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, false, false, true},
      {"X with SDL's own driver named", {{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "x11"}}, false, false, true},
      {"headless", {{"DISPLAY", ":0"}}, true, false, false},
      {"scripted in a window", {{"DISPLAY", ":0"}}, false, true, false},
      {"headless and scripted", {{"DISPLAY", ":0"}}, true, true, false},
      {"no display", {}, false, false, false},
      {"an empty DISPLAY", {{"DISPLAY", ""}}, false, false, false},
      {"a driver that shows nothing", {{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "dummy"}}, false, false, false},
      {"offscreen", {{"WAYLAND_DISPLAY", "w"}, {"SDL_VIDEODRIVER", "offscreen"}}, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host::HostOptions o;
    o.machine.headless = c.headless;
    if (c.scripted) o.script_path = "play.txt";
    const host::Environment env = [&c](const char* name) -> const char* {
      const auto found = c.env.find(name);
      return found == c.env.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(host::ShowsStartProblemBox(o, env), c.box);
    std::vector<std::string> boxes;
    ::testing::internal::CaptureStderr();
    host::TellStartProblem("orvane", "the game is already running", {StartProblemKind::kAlreadyRunning, "/w"},
                           o, env, [&boxes](const std::string& text) { boxes.push_back(text); });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "orvane: the game is already running\n");
    ASSERT_EQ(boxes.size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(boxes[0], host::StartProblemText({StartProblemKind::kAlreadyRunning, "/w"}, ""));
    }
  }
  // The English edition's box is English.
  host::HostOptions english;
  std::strcpy(english.machine.language, "en");
  std::vector<std::string> boxes;
  ::testing::internal::CaptureStderr();
  host::TellStartProblem("orvane", "x", {StartProblemKind::kNoDataHome, ""}, english,
                         [](const char* name) -> const char* {
                           return std::string(name) == "DISPLAY" ? ":0" : nullptr;
                         },
                         [&boxes](const std::string& text) { boxes.push_back(text); });
  ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], host::StartProblemText({StartProblemKind::kNoDataHome, ""}, "en"));
}

}  // namespace
