// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Convert.h"

#include <cctype>
#include <optional>
#include <string_view>

namespace platform {
namespace {

constexpr std::int64_t kMaxMagnitude = 2147483648;  // |INT32_MIN|
constexpr std::size_t kMaxHexDigits = 8;

std::optional<std::uint32_t> parseHex(std::string_view digits) {
  if (digits.empty() || digits.size() > kMaxHexDigits) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : digits) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const int digit = std::isdigit(static_cast<unsigned char>(c))
                          ? c - '0'
                          : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

std::optional<std::int64_t> parseDecimalMagnitude(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > kMaxMagnitude) return std::nullopt;
  }
  return value;
}

std::size_t hexPrefixLength(std::string_view rest) {
  if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) return 1;
  if (rest.starts_with("0x") || rest.starts_with("0X")) return 2;
  return 0;
}

std::optional<std::int32_t> parse(std::string_view text) {
  std::size_t pos = text.find_first_not_of(' ');
  if (pos == std::string_view::npos) return std::nullopt;
  bool negative = false;
  if (text[pos] == '+' || text[pos] == '-') negative = text[pos++] == '-';
  const std::string_view rest = text.substr(pos);

  if (const std::size_t prefix = hexPrefixLength(rest); prefix > 0) {
    const auto bits = parseHex(rest.substr(prefix));
    if (!bits) return std::nullopt;
    // Eight hex digits cover all 32 bits, so the value wraps like a register.
    const std::uint32_t wrapped = negative ? 0u - *bits : *bits;
    return static_cast<std::int32_t>(wrapped);
  }
  const auto magnitude = parseDecimalMagnitude(rest);
  if (!magnitude) return std::nullopt;
  const std::int64_t value = negative ? -*magnitude : *magnitude;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

AnsiString IntToStr(std::int64_t value) { return std::to_string(value); }

std::int32_t StrToInt(const AnsiString& text) {
  if (const auto value = parse(text)) return *value;
  throw EConvertError("'" + text + "'" + toAnsi(" は整数ではありません"));
}

}  // namespace platform
