// msgc: the message compiler. Turns a UTF-8 message source into the game's DATEN02 file.
//
//   msgc IN.txt OUT.msg          13 lines of at most 30 characters, padded to 30, scrambled
//   msgc --plain IN.txt OUT.txt  any lines of at most 80 characters, stored as they are
//
// Both write code page 437 with CR LF line ends. A source with a problem writes nothing and
// names every problem as IN:LINE: what.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "tools/msgc/message_source.h"

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Writes through a file beside the target, so that an interrupted build never leaves half a
// message where the game would find it.
bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::path partial = path;
  partial += ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (error) std::filesystem::remove(partial, error);
  return !error;
}

int Usage() {
  std::cerr << "usage: msgc [--plain] IN.txt OUT\n"
               "  message (default): 13 lines of at most 30 characters, stored scrambled\n"
               "  --plain: lines of at most 80 characters, stored as plain code page 437\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool plain = false;
  int first = 1;
  if (argc > 1 && std::string_view(argv[1]) == "--plain") {
    plain = true;
    first = 2;
  }
  if (argc - first != 2) return Usage();
  const std::filesystem::path in_path = argv[first];
  const std::filesystem::path out_path = argv[first + 1];

  const std::optional<std::string> source = ReadFile(in_path);
  if (!source) {
    std::cerr << in_path.string() << ": cannot read the file\n";
    return 1;
  }
  const msgc::SourceText text =
      plain ? msgc::ReadLines(*source, msgc::kPlainWidth) : msgc::ReadMessage(*source);
  if (!text.problems.empty()) {
    for (const msgc::Problem& problem : text.problems) {
      std::cerr << in_path.string() << ':' << problem.line << ": " << problem.what << '\n';
    }
    return 1;
  }
  const std::string stored = plain ? msgc::EncodePlain(text.lines) : msgc::EncodeMessage(text.lines);
  if (!WriteFile(out_path, stored)) {
    std::cerr << out_path.string() << ": cannot write the file\n";
    return 1;
  }
  return 0;
}
