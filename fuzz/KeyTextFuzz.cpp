// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// Arbitrary typed text (any UTF-16, unpaired surrogates included) as it
// reaches the key handler: character by character, each one arrives as its
// own code page 932 bytes, lead byte first, or as "?" when 932 has no code for
// it; Tab and Delete never arrive. The expectation encodes one character at a
// time, so a conversion that loses its place after an odd character, or at a
// buffer's edge, shows.

#include <iconv.h>

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzPlatform.h"
#include "KeyText.h"

namespace {

class CharacterEncoder {
 public:
  CharacterEncoder() : handle_(iconv_open("CP932", "UTF-32LE")) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) propertyFailed("iconv has CP932", "");
  }
  ~CharacterEncoder() { iconv_close(handle_); }
  CharacterEncoder(const CharacterEncoder&) = delete;
  CharacterEncoder& operator=(const CharacterEncoder&) = delete;

  std::string encode(char32_t character) {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char in[4];
    for (int i = 0; i < 4; ++i) in[i] = static_cast<char>((character >> (8 * i)) & 0xff);
    char out[8];
    char* src = in;
    char* dst = out;
    std::size_t srcLeft = sizeof in;
    std::size_t dstLeft = sizeof out;
    if (iconv(handle_, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
      return "?";
    }
    return std::string(out, static_cast<std::size_t>(dst - out));
  }

 private:
  iconv_t handle_;
};

// The first few bytes where the two differ, in hex.
std::string difference(const std::string& delivered, const std::string& expected) {
  std::size_t at = 0;
  while (at < delivered.size() && at < expected.size() && delivered[at] == expected[at]) ++at;
  const auto hex = [at](const std::string& bytes) {
    std::string shown;
    for (std::size_t i = at; i < bytes.size() && i < at + 8; ++i) {
      char digits[4];
      std::snprintf(digits, sizeof digits, "%02x ", static_cast<unsigned char>(bytes[i]));
      shown += digits;
    }
    return shown;
  };
  return "from byte " + std::to_string(at) + " delivered " + hex(delivered) + "where " +
         hex(expected) + "was expected";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzPlatform::get();
  static CharacterEncoder encoder;
  QString typed;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    typed += QChar(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  }

  std::string expected;
  for (const char32_t character : typed.toUcs4()) {
    if (character == '\t' || character == 0x7f) continue;
    expected += encoder.encode(character);
  }
  std::string delivered;
  platform::deliverKeys([&](platform::Object*, char& key) { delivered += key; }, nullptr, typed);
  FUZZ_CHECK(delivered == expected, difference(delivered, expected));
  return 0;
}
