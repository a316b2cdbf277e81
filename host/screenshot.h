#pragma once
// The window's screenshots (F12): where they go and what they are called.
//
// A player looks for them among his pictures: the folder $XDG_PICTURES_DIR names, else the
// one the desktop's user-dirs.dirs names (a German desktop calls it "Bilder"), else
// ~/Pictures, each only when it exists. Without one they go to the game's data directory,
// else to the current directory. Each is orvane-NNNN.png, numbered one past the highest
// number already in the folder (so that they sort in the order they were taken), and a file
// that is there is never overwritten: the name is claimed with an exclusive create.
#include <string>
#include <vector>

#include "host/frame.h"

namespace host {

// What the folders depend on, read from the process's environment or made up by a test.
struct ShotEnvironment {
  std::string xdg_pictures_dir;  // $XDG_PICTURES_DIR
  std::string xdg_config_home;   // $XDG_CONFIG_HOME (empty: ~/.config)
  std::string home;              // $HOME
  static ShotEnvironment FromProcess();
};

// The player's pictures folder, or empty when it has none that exists. A folder that is
// the home directory itself counts as none (user-dirs.dirs sets a folder the player does
// not want to $HOME).
std::string PicturesDir(const ShotEnvironment& env);

// The folders a screenshot may go to, best first: the pictures folder, the data directory,
// the current directory (those that exist, each once).
std::vector<std::string> ScreenshotDirs(const ShotEnvironment& env, const std::string& data_dir,
                                        const std::string& current_dir);

// The number of a screenshot's file name ("orvane-0042.png": 42), or 0 for any other name.
int ScreenshotNumber(const std::string& file_name);
// The file name of screenshot `number`: at least four digits.
std::string ScreenshotName(int number);

// Writes `image` as the next screenshot into the first of `dirs` that takes it. Returns the
// file's path, or empty with `error` saying what went wrong.
std::string SaveScreenshot(const std::vector<std::string>& dirs, const RgbImage& image,
                           std::string* error);

}  // namespace host
