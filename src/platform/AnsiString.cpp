// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "AnsiString.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <stdexcept>

namespace platform {
namespace {

// What a code page 932 system shows for a byte that is no character on its own.
constexpr std::string_view kSubstituteUtf8 = "\xE3\x83\xBB";  // U+30FB
constexpr char kUnencodable = '?';

class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error("code page 932 conversion is not available");
    }
  }
  ~Converter() { iconv_close(handle_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as it can; returns the number of input bytes left
  // unconverted because they are invalid or incomplete there.
  std::string_view convert(std::string_view in, std::string& out) {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    while (srcLeft > 0) {
      char buffer[256];
      char* dst = buffer;
      std::size_t dstLeft = sizeof buffer;
      const std::size_t result = iconv(handle_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      if (result == static_cast<std::size_t>(-1) && errno != E2BIG) break;
    }
    return std::string_view(src, srcLeft);
  }

 private:
  iconv_t handle_;
};

std::size_t utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// A character without a code in 932 is skipped whole; a malformed sequence
// only as far as it goes, so the text after it survives.
std::size_t unconvertibleLength(std::string_view rest) {
  const std::size_t length = std::min(rest.size(), utf8SequenceLength(rest.front()));
  std::size_t skipped = 1;
  while (skipped < length && isContinuation(rest[skipped])) ++skipped;
  return skipped;
}

}  // namespace

AnsiString toAnsi(std::string_view utf8) {
  static Converter converter("CP932", "UTF-8");
  AnsiString out;
  while (!utf8.empty()) {
    utf8 = converter.convert(utf8, out);
    if (utf8.empty()) break;
    out += kUnencodable;
    utf8.remove_prefix(unconvertibleLength(utf8));
  }
  return out;
}

std::string toUtf8(const AnsiString& text) {
  static Converter converter("UTF-8", "CP932");
  std::string out;
  std::string_view rest(text);
  while (!rest.empty()) {
    rest = converter.convert(rest, out);
    if (rest.empty()) break;
    out += kSubstituteUtf8;
    rest.remove_prefix(1);
  }
  return out;
}

std::optional<AnsiString> toAnsiExactly(std::string_view utf8) {
  static Converter converter("CP932", "UTF-8");
  AnsiString out;
  if (!converter.convert(utf8, out).empty()) return std::nullopt;
  return out;
}

std::optional<std::string> toUtf8Exactly(std::string_view text) {
  static Converter converter("UTF-8", "CP932");
  std::string out;
  if (!converter.convert(text, out).empty()) return std::nullopt;
  return out;
}

}  // namespace platform
