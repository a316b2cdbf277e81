// FOLGA4's entry. The program file lies in DATEN00 of the game directory, so the game
// directory is the one above it.
#include <filesystem>

#include "host/run.h"
#include "part4/folga4.h"

int main(int argc, char** argv) {
  const std::string game_dir = std::filesystem::path(host::ExecutableDir()).parent_path().string();
  return host::RunProgram(
      argc, argv, [](pc::Machine& m) { return rt::Runtime::Main(m, part4::Folga4Main); }, game_dir);
}
