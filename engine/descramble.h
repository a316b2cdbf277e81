// The message files' character code: how a text character of DATEN02\KavNNN.msg is stored.
// The part programs de-scramble each character on its own; the message compiler scrambles.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// The rule is one multiply-and-add on the byte: plain = stored * 13 + 170 (mod 256). 13 is odd,
// so the rule is a bijection, and its inverse is stored = (plain - 170) * 197 (197 * 13 = 1 mod 256).
//
// The programs read a message file line by line, so no stored character of a text may be a
// line feed (10), a carriage return (13) or the DOS end-of-file mark (26); nor do we want a 0
// in a text file. Under the rule four text characters would come out as exactly those codes:
//   ","  (44)  -> 10     "S"  (83)  -> 13     "¬" (170) -> 0      "ⁿ" (252) -> 26
// They are stored under codes whose rule result is a control code or 127, which no text holds:
//   "S" as 145, "¬" as 204, "ⁿ" as 165 (fixed values), and "," as 233, whose rule result 127
// the last step turns into the comma.
inline constexpr std::uint8_t kRuleFactor = 13;
inline constexpr std::uint8_t kRuleOffset = 170;
inline constexpr std::uint8_t kRuleInverseFactor = 197;

inline constexpr std::uint8_t kCommaStandIn = 127;  // rule result that becomes ","
inline constexpr std::uint8_t kStoredComma = 233;   // stored code whose rule result is 127

struct FixedCode {
  std::uint8_t stored;
  std::uint8_t plain;
};
inline constexpr FixedCode kFixedCodes[] = {{145, 'S'}, {204, 170}, {165, 252}};

// A character that a message text may hold: the printable codes of code page 437. Control
// codes 0..31 and 127 never occur in a text line.
constexpr bool IsTextCode(std::uint8_t code) { return code >= 32 && code != 127; }

// The programs' step: one stored character to its plain character.
constexpr std::uint8_t Descramble(std::uint8_t code) {
  for (const FixedCode& fixed : kFixedCodes) {
    if (code == fixed.stored) return fixed.plain;
  }
  const auto plain = static_cast<std::uint8_t>(code * kRuleFactor + kRuleOffset);
  return plain == kCommaStandIn ? std::uint8_t{','} : plain;
}

// The compiler's step, the inverse of Descramble on the text characters; no value for a code
// that is not a text character.
constexpr std::optional<std::uint8_t> Scramble(std::uint8_t plain) {
  if (!IsTextCode(plain)) return std::nullopt;
  if (plain == ',') return kStoredComma;
  for (const FixedCode& fixed : kFixedCodes) {
    if (plain == fixed.plain) return fixed.stored;
  }
  return static_cast<std::uint8_t>((plain - kRuleOffset) * kRuleInverseFactor);
}

}  // namespace engine
