// The window's screenshots: the folder a player finds them in, their names and numbers, and
// that a screenshot never overwrites a file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/screenshot.h"
#include "png/png_io.h"

namespace {

namespace fs = std::filesystem;

class Shots : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/orvane-shots-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    root_ = templ;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path Dir(const std::string& name) {
    fs::create_directories(root_ / name);
    return root_ / name;
  }
  static void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A small picture whose every pixel differs from its neighbours.
  static host::RgbImage Picture(uint8_t seed) {
    host::RgbImage image;
    image.width = 7;
    image.height = 5;
    for (int i = 0; i < 7 * 5 * 3; ++i) image.rgb.push_back(uint8_t(seed + i * 13));
    return image;
  }

  fs::path root_;
};

// Guards the names that count as screenshots: only orvane- with four or more digits and
// .png; anything else (another program's picture, an older name, a partial file) is left
// out of the numbering.
TEST(ShotNames, NumbersAndNames) {
  const struct {
    const char* name;
    int number;
  } cases[] = {
      {"orvane-0001.png", 1},      {"orvane-0042.png", 42},     {"orvane-9999.png", 9999},
      {"orvane-12345.png", 12345}, {"orvane-0000.png", 0},      {"orvane-001.png", 0},
      {"orvane-00a1.png", 0},      {"orvane-0001.PNG", 0},      {"Orvane-0001.png", 0},
      {"xorvane-0001.png", 0},     {"orvane-0001.png.part", 0}, {"orvane-20240101-101010.png", 0},
      {"orvane-+001.png", 0},      {"orvane-.png", 0},          {"orvane-9999999999.png", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(host::ScreenshotNumber(c.name), c.number) << c.name;
  EXPECT_EQ(host::ScreenshotName(1), "orvane-0001.png");
  EXPECT_EQ(host::ScreenshotName(271), "orvane-0271.png");
  EXPECT_EQ(host::ScreenshotName(12345), "orvane-12345.png");
  for (int n : {1, 9, 10, 999, 1000, 9999, 10000, 123456}) {
    EXPECT_EQ(host::ScreenshotNumber(host::ScreenshotName(n)), n);
  }
}

// Guards the numbering: a fresh folder starts at 0001, each shot takes the next number, a
// folder with older shots continues one past the highest (gaps are not filled, so the
// numbers keep the order the shots were taken in), other files do not count, and the PNG
// holds the picture.
TEST_F(Shots, NumberedOnePastTheHighest) {
  const fs::path dir = Dir("pictures");
  std::string error;
  const std::string first = host::SaveScreenshot({dir.string()}, Picture(1), &error);
  EXPECT_EQ(first, (dir / "orvane-0001.png").string()) << error;
  const std::string second = host::SaveScreenshot({dir.string()}, Picture(2), &error);
  EXPECT_EQ(second, (dir / "orvane-0002.png").string()) << error;

  png::PngPicture png;
  ASSERT_EQ(png::ReadPng(second, png), "");
  EXPECT_EQ(png.width, 7);
  EXPECT_EQ(png.height, 5);
  EXPECT_FALSE(png.indexed);
  EXPECT_EQ(png.pixels, Picture(2).rgb);

  const fs::path old = Dir("old");
  Write(old / "orvane-0003.png", "three");
  Write(old / "orvane-0017.png", "seventeen");
  Write(old / "orvane-0099.jpg", "not a screenshot");
  Write(old / "holiday-0500.png", "not ours");
  EXPECT_EQ(host::SaveScreenshot({old.string()}, Picture(3), &error),
            (old / "orvane-0018.png").string())
      << error;
  EXPECT_EQ(Read(old / "orvane-0003.png"), "three");
  EXPECT_EQ(Read(old / "orvane-0017.png"), "seventeen");
}

// Guards against overwriting: a name that is taken, by a file, by a link that points
// elsewhere (dangling: writing through it would make its target) or by a folder, is never
// written through; the shot takes a number past all of them.
TEST_F(Shots, NeverOverwrites) {
  const fs::path dir = Dir("pictures");
  const fs::path elsewhere = root_ / "elsewhere.png";
  ASSERT_EQ(symlink(elsewhere.c_str(), (dir / "orvane-0001.png").c_str()), 0);
  fs::create_directories(dir / "orvane-0003.png");
  Write(dir / "orvane-0002.png", "two");
  std::string error;
  EXPECT_EQ(host::SaveScreenshot({dir.string()}, Picture(4), &error),
            (dir / "orvane-0004.png").string())
      << error;
  EXPECT_FALSE(fs::exists(elsewhere));
  EXPECT_EQ(Read(dir / "orvane-0002.png"), "two");
  EXPECT_TRUE(fs::is_directory(dir / "orvane-0003.png"));
}

// Guards the fallback: a folder that does not take the file hands the shot to the next;
// without any, the answer is an error, not a file somewhere else.
TEST_F(Shots, NextFolderWhenOneFails) {
  const fs::path good = Dir("data");
  std::string error;
  EXPECT_EQ(host::SaveScreenshot({(root_ / "gone").string(), good.string()}, Picture(6), &error),
            (good / "orvane-0001.png").string())
      << error;
  EXPECT_EQ(host::SaveScreenshot({(root_ / "gone").string()}, Picture(6), &error), "");
  EXPECT_NE(error.find("gone"), std::string::npos) << error;
  EXPECT_EQ(host::SaveScreenshot({}, Picture(6), &error), "");
  EXPECT_FALSE(error.empty());
}

// Guards the folder a player looks in: $XDG_PICTURES_DIR, else the one user-dirs.dirs names
// (with $HOME, quotes and escapes as that file writes them), else ~/Pictures; each only when
// it exists; relative settings and a folder set to the home itself count as none.
TEST_F(Shots, ThePlayersPicturesFolder) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg_pictures;  // relative to the scratch folder when absolute
    std::optional<std::string> user_dirs;     // the file's line, under the config home
    std::vector<std::string> make;            // folders that exist, under the home
    const char* config_home;                  // XDG_CONFIG_HOME under the scratch folder
    const char* want;                         // under the home; "" none
  };
  const Case cases[] = {
      {"environment", "/home/Shots", std::nullopt, {"Shots", "Pictures"}, "", "Shots"},
      {"environment missing", "/home/Shots", std::nullopt, {"Pictures"}, "", "Pictures"},
      {"environment relative", "Shots", std::nullopt, {"Shots"}, "", ""},
      {"user dirs",
       std::nullopt,
       "XDG_PICTURES_DIR=\"$HOME/Bilder\"",
       {"Bilder", "Pictures"},
       "",
       "Bilder"},
      {"user dirs with escapes",
       std::nullopt,
       "  XDG_PICTURES_DIR=\"$HOME/Meine \\\"Bilder\\\" \\$x\"",
       {"Meine \"Bilder\" $x"},
       "",
       "Meine \"Bilder\" $x"},
      {"user dirs absolute",
       std::nullopt,
       "XDG_PICTURES_DIR=\"/home/Fotos\"",
       {"Fotos"},
       "",
       "Fotos"},
      {"user dirs missing folder",
       std::nullopt,
       "XDG_PICTURES_DIR=\"$HOME/Bilder\"",
       {"Pictures"},
       "",
       "Pictures"},
      {"user dirs set to the home", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/\"", {}, "", ""},
      {"user dirs of another folder",
       std::nullopt,
       "XDG_MUSIC_DIR=\"$HOME/Musik\"",
       {"Musik"},
       "",
       ""},
      {"config home",
       std::nullopt,
       "XDG_PICTURES_DIR=\"$HOME/Bilder\"",
       {"Bilder"},
       "/cfg",
       "Bilder"},
      {"Pictures", std::nullopt, std::nullopt, {"Pictures"}, "", "Pictures"},
      {"nothing", std::nullopt, std::nullopt, {}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    fs::remove_all(root_ / "home", ec);
    fs::remove_all(root_ / "cfg", ec);
    const fs::path home = Dir("home");
    for (const std::string& d : c.make) fs::create_directories(home / d);
    host::ShotEnvironment env;
    env.home = home.string();
    if (c.xdg_pictures) {
      env.xdg_pictures_dir =
          c.xdg_pictures->starts_with("/") ? root_.string() + *c.xdg_pictures : *c.xdg_pictures;
    }
    if (c.config_home[0]) env.xdg_config_home = root_.string() + c.config_home;
    if (c.user_dirs) {
      std::string line = *c.user_dirs;
      const size_t home_at = line.find("\"/home/");
      if (home_at != std::string::npos) line.insert(home_at + 1, root_.string());
      const fs::path config = c.config_home[0] ? root_ / "cfg" : home / ".config";
      Write(config / "user-dirs.dirs", "# written by xdg-user-dirs-update\n" + line + "\n");
    }
    const std::string want = c.want[0] ? (home / c.want).string() : "";
    EXPECT_EQ(host::PicturesDir(env), want);
  }
}

// Guards the order of the folders: the pictures folder, the data directory, the current
// directory; only those that exist, each once.
TEST_F(Shots, FoldersInOrder) {
  const fs::path home = Dir("home");
  const fs::path data = Dir("data");
  const fs::path cwd = Dir("cwd");
  host::ShotEnvironment env;
  env.home = home.string();
  EXPECT_EQ(host::ScreenshotDirs(env, data.string(), cwd.string()),
            (std::vector<std::string>{data.string(), cwd.string()}));
  EXPECT_EQ(host::ScreenshotDirs(env, (root_ / "none").string(), cwd.string()),
            (std::vector<std::string>{cwd.string()}));
  EXPECT_EQ(host::ScreenshotDirs(env, "", cwd.string() + "/"),
            (std::vector<std::string>{cwd.string()}));
  fs::create_directories(home / "Pictures");
  EXPECT_EQ(host::ScreenshotDirs(env, data.string(), data.string()),
            (std::vector<std::string>{(home / "Pictures").string(), data.string()}));
}

}  // namespace
