// The message sources: UTF-8 text files that the message compiler turns into the game's
// DATEN02 files. A message is 13 lines of at most 30 characters; a plain text (the farewell)
// is any number of lines of at most 80 characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/descramble.h"
#include "pc/cp437.h"

namespace msgc {

inline constexpr std::size_t kMessageLines = 13;
inline constexpr std::size_t kMessageWidth = 30;  // the message box's text band
inline constexpr std::size_t kPlainWidth = 80;    // the farewell screen's columns

// One thing wrong with a source, at a line counted from 1.
struct Problem {
  std::size_t line = 0;
  std::string what;
};

// A source read into code page 437 lines, or what was wrong with it.
struct SourceText {
  std::vector<std::string> lines;  // code page 437 bytes, without line ends
  std::vector<Problem> problems;
};

// "U+00E4" for a code point, as a reader looks it up.
inline std::string DescribeCodePoint(char32_t code_point) {
  char name[16] = {};
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code_point));
  return name;
}

// Splits the source at line feeds (a CR before the LF and a leading byte-order mark are
// dropped; a final line end does not start another line) and maps every line to code page 437.
inline SourceText ReadLines(std::string_view source, std::size_t max_width) {
  SourceText text;
  if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);
  std::size_t line_number = 0;
  while (!source.empty()) {
    ++line_number;
    const std::size_t end = source.find('\n');
    std::string_view raw = source.substr(0, end);
    source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    std::string line;
    std::size_t width = 0;
    for (std::size_t pos = 0; pos < raw.size();) {
      const auto code_point = pc::NextUtf8(raw, pos);
      ++width;
      if (!code_point) {
        text.problems.push_back({line_number, "not valid UTF-8 at character " +
                                                  std::to_string(width)});
        break;
      }
      const auto code = pc::Cp437FromUnicode(*code_point);
      if (!code) {
        text.problems.push_back({line_number, "character " + std::to_string(width) + " (" +
                                                  DescribeCodePoint(*code_point) +
                                                  ") is not in code page 437"});
        continue;
      }
      line += static_cast<char>(*code);
    }
    if (width > max_width) {
      text.problems.push_back({line_number, "line has " + std::to_string(width) +
                                                " characters, at most " +
                                                std::to_string(max_width) + " fit"});
    }
    text.lines.push_back(std::move(line));
  }
  return text;
}

// A message source: exactly 13 lines, each padded with spaces to 30 characters.
inline SourceText ReadMessage(std::string_view source) {
  SourceText text = ReadLines(source, kMessageWidth);
  if (text.lines.size() > kMessageLines) {
    text.problems.push_back({kMessageLines + 1, "a message has 13 lines, this file has " +
                                                    std::to_string(text.lines.size())});
  } else if (text.lines.size() < kMessageLines) {
    text.problems.push_back({text.lines.size(), "a message has 13 lines, this file ends after " +
                                                    std::to_string(text.lines.size())});
  }
  for (std::string& line : text.lines) {
    if (line.size() < kMessageWidth) line.resize(kMessageWidth, ' ');
  }
  return text;
}

// The stored form of a message: every character scrambled, every line ended with CR LF.
inline std::string EncodeMessage(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    for (const char plain : line) {
      // ReadLines let only text characters through, and Scramble has a value for each of them.
      out += static_cast<char>(engine::Scramble(static_cast<std::uint8_t>(plain)).value());
    }
    out += "\r\n";
  }
  return out;
}

// The stored form of a plain text: the code page 437 lines as they are, each with CR LF.
inline std::string EncodePlain(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

}  // namespace msgc
