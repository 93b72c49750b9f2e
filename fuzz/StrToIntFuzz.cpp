// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// Text to integer against its rules, written out here on their own: leading
// blanks, an optional sign, then decimal digits within the 32-bit range or one
// to eight hexadecimal digits after "$", "x", "X" or "0x"; anything else is
// refused with the message that names the text. What is accepted prints back
// as the same number.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Convert.h"
#include "FuzzPlatform.h"

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::int64_t> hexValue(std::string_view digits) {
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : digits) {
    if (hexDigit(c) < 0) return std::nullopt;
    value = value * 16 + hexDigit(c);
  }
  return value;
}

std::optional<std::int64_t> decimalValue(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > (std::int64_t{1} << 32)) return std::nullopt;
  }
  return value;
}

std::optional<std::int32_t> byTheRules(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::size_t prefix = 0;
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) prefix = 1;
  if (text.starts_with("0x")) prefix = 2;
  if (prefix > 0) {
    const auto bits = hexValue(text.substr(prefix));
    if (!bits) return std::nullopt;
    // All 32 bits are given, so the number is the register those bits fill.
    const auto word = static_cast<std::uint32_t>(negative ? -*bits : *bits);
    return static_cast<std::int32_t>(word);
  }
  const auto magnitude = decimalValue(text);
  if (!magnitude) return std::nullopt;
  const std::int64_t value = negative ? -*magnitude : *magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::string shown(const std::string& text) {
  std::string escaped;
  for (const unsigned char c : text) {
    char hex[5];
    std::snprintf(hex, sizeof hex, c >= 32 && c < 127 ? "%c" : "\\x%02x", c);
    escaped += hex;
  }
  return "text \"" + escaped + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> expected = byTheRules(text);
  std::optional<std::int32_t> got;
  try {
    got = platform::StrToInt(text);
  } catch (const platform::EConvertError& error) {
    FUZZ_CHECK(
        error.message().text() == "'" + text + "'" + platform::toAnsi(" は整数ではありません"),
        shown(text));
  }
  FUZZ_CHECK(got == expected, shown(text) + (got ? " was accepted" : " was refused"));
  if (got) FUZZ_CHECK(platform::StrToInt(platform::IntToStr(*got)) == *got, shown(text));
  return 0;
}
