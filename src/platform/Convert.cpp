// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Convert.h"

#include <cctype>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

#include "Translatable.h"

namespace platform {
namespace {

// Converts integers to text and back. StrToInt and StrToInt64 share parse(), which skips leading
// spaces, takes one sign and lets the prefix choose between parseHex() and
// parseDecimalMagnitude(). The parsers return nothing on bad input, and refuse() turns that into
// an EConvertError.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

unsigned hexValue(char c) {
  return isDigit(c) ? static_cast<unsigned>(c - '0')
                    : static_cast<unsigned>(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
}

// All the bits of Int, as many hex digits as it holds at most.
template <typename Int>
std::optional<std::make_unsigned_t<Int>> parseHex(std::string_view digits) {
  using Bits = std::make_unsigned_t<Int>;
  // Two digits per byte, so eight for 32 bits. Leading zeros count, and nine digits are refused
  // even when the value is small.
  if (digits.empty() || digits.size() > 2 * sizeof(Int)) return std::nullopt;
  Bits value = 0;
  for (const char c : digits) {
    if (!isHexDigit(c)) return std::nullopt;
    value = static_cast<Bits>(value * 16 + hexValue(c));
  }
  return value;
}

// At most |minimum of Int|, the largest magnitude a signed Int can take.
template <typename Int>
std::optional<std::uint64_t> parseDecimalMagnitude(std::string_view digits) {
  constexpr std::uint64_t kMaxMagnitude =
      static_cast<std::uint64_t>(std::numeric_limits<Int>::max()) + 1;
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    if (!isDigit(c)) return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Checked before multiplying, so value cannot overflow. For 32 bits, 214748364 may be followed
    // by 8, as (2147483648 - 8) / 10 is 214748364, but not by 9, where the limit drops to
    // 214748363.
    if (value > (kMaxMagnitude - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::size_t hexPrefixLength(std::string_view rest) {
  if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) return 1;
  if (rest.starts_with("0x")) return 2;
  return 0;
}

template <typename Int>
std::optional<Int> parse(std::string_view text) {
  using Bits = std::make_unsigned_t<Int>;
  std::size_t pos = text.find_first_not_of(' ');
  if (pos == std::string_view::npos) return std::nullopt;
  bool negative = false;
  // The sign is compared before pos moves past it. A lone "-" leaves rest empty, which
  // parseDecimalMagnitude() refuses.
  if (text[pos] == '+' || text[pos] == '-') negative = text[pos++] == '-';
  const std::string_view rest = text.substr(pos);

  if (const std::size_t prefix = hexPrefixLength(rest); prefix > 0) {
    const auto bits = parseHex<Int>(rest.substr(prefix));
    if (!bits) return std::nullopt;
    // The digits cover all the bits, so the value wraps like a register.
    const Bits wrapped = negative ? static_cast<Bits>(Bits{0} - *bits) : *bits;
    // "$FFFFFFFF" becomes -1 as a 32-bit value, and so does "-$1".
    return static_cast<Int>(wrapped);
  }
  const auto magnitude = parseDecimalMagnitude<Int>(rest);
  if (!magnitude) return std::nullopt;
  // Negated as unsigned, because the magnitude of the minimum, 2147483648 for 32 bits, has no
  // positive signed counterpart.
  if (negative) return static_cast<Int>(Bits{0} - static_cast<Bits>(*magnitude));
  // The magnitude limit is one too high for a positive number, so 2147483648 without a minus stops
  // here.
  if (*magnitude > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return std::nullopt;
  return static_cast<Int>(*magnitude);
}

[[noreturn]] void refuse(const AnsiString& text) {
  throw EConvertError(
      Message::composed(TRANSLATABLE("Brellik", "'%1' は整数ではありません"), {text}));
}

}  // namespace

AnsiString IntToStr(std::int64_t value) { return std::to_string(value); }

std::int32_t StrToInt(const AnsiString& text) {
  if (const auto value = parse<std::int32_t>(text)) return *value;
  refuse(text);
}

std::int64_t StrToInt64(const AnsiString& text) {
  if (const auto value = parse<std::int64_t>(text)) return *value;
  refuse(text);
}

}  // namespace platform
