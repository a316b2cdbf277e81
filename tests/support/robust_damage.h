#pragma once
// Damaged copies of the game's files for the robustness tests: the files of the built game
// directory, and the ways a file gets damaged on a disk (flipped bytes and bits, runs of
// bytes inserted or lost), always from a fixed seed so that a failing case can be made again
// from its seed alone.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/child.h"

namespace robust {

namespace fs = std::filesystem;

// Where a test's scratch files go: a memory file system when the machine has one (the
// cases make and delete thousands of small files), else the temporary folder.
inline fs::path ScratchRoot() {
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

using child::Slurp;

inline void Spill(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// The files of a folder of the built game whose names end in `suffix` (any capitals), in
// name order.
inline std::vector<fs::path> GameFiles(const std::string& folder, const std::string& suffix) {
  auto lower = [](std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::vector<fs::path> files;
  const fs::path dir = fs::path(ORVANE_GAME_DIR) / folder;
  if (!fs::is_directory(dir)) return files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = lower(entry.path().filename().string());
    if (name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), lower(suffix)) == 0) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

enum class Damage { kFlipBytes, kFlipBits, kInsertRun, kDeleteRun };
inline constexpr Damage kAllDamage[] = {Damage::kFlipBytes, Damage::kFlipBits,
                                        Damage::kInsertRun, Damage::kDeleteRun};

inline const char* DamageName(Damage d) {
  switch (d) {
    case Damage::kFlipBytes: return "flipped bytes";
    case Damage::kFlipBits: return "flipped bits";
    case Damage::kInsertRun: return "inserted run";
    case Damage::kDeleteRun: return "deleted run";
  }
  return "?";
}

// A copy of `bytes` with one kind of damage, from `seed`. Damage is put mostly near the start
// (where the header, the colour table and the first codes lie) and anywhere else as well.
inline std::string Damaged(const std::string& bytes, Damage kind, uint32_t seed) {
  std::mt19937 rng(seed);
  std::string out = bytes;
  auto place = [&](size_t size) -> size_t {
    if (size == 0) return 0;
    const size_t near = std::min<size_t>(size, 1024);
    return (rng() & 1) ? rng() % near : rng() % size;
  };
  const int count = 1 + int(rng() % 4);
  for (int i = 0; i < count; ++i) {
    switch (kind) {
      case Damage::kFlipBytes:
        if (!out.empty()) out[place(out.size())] = char(rng());
        break;
      case Damage::kFlipBits:
        if (!out.empty()) out[place(out.size())] ^= char(1u << (rng() % 8));
        break;
      case Damage::kInsertRun: {
        std::string run(1 + rng() % 300, '\0');
        for (char& c : run) c = char(rng());
        out.insert(place(out.size() + 1), run);
        break;
      }
      case Damage::kDeleteRun:
        if (!out.empty()) {
          const size_t at = place(out.size());
          out.erase(at, std::min<size_t>(1 + rng() % 300, out.size() - at));
        }
        break;
    }
  }
  return out;
}

// Random bytes of a given length, from `seed`.
inline std::string RandomBytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::string out(n, '\0');
  for (char& c : out) c = char(rng());
  return out;
}

}  // namespace robust
