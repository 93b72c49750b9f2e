// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// What a text-mode C stream makes of a file, worked out from the file's bytes
// alone: the text ends before the first byte 26 and has no byte 13.
class TextModel {
 public:
  explicit TextModel(std::string_view file) {
    for (const char byte : file) {
      if (byte == 26) break;
      if (byte != 13) text_ += byte;
    }
  }

  int getc() {
    if (position_ < text_.size()) return static_cast<unsigned char>(text_[position_++]);
    eof_ = true;
    return EOF;
  }
  void rewind() {
    position_ = 0;
    eof_ = false;
  }
  bool eof() const { return eof_; }

  // Out of range counts as "something else", and then the digits are gone.
  int scanInt(std::int32_t& value) {
    while (position_ < text_.size() && std::isspace(at(position_))) ++position_;
    if (position_ == text_.size()) {
      eof_ = true;
      return EOF;
    }
    std::size_t digits = position_;
    if (text_[digits] == '+' || text_[digits] == '-') ++digits;
    if (digits == text_.size() || !std::isdigit(at(digits))) return 0;
    const bool negative = text_[position_] == '-';
    std::int64_t magnitude = 0;
    bool fits = true;
    for (position_ = digits; position_ < text_.size() && std::isdigit(at(position_)); ++position_) {
      magnitude = fits ? magnitude * 10 + (text_[position_] - '0') : magnitude;
      fits = fits && magnitude <= (std::int64_t{1} << 31);
    }
    const std::int64_t number = negative ? -magnitude : magnitude;
    if (!fits || number > INT32_MAX) return 0;
    value = static_cast<std::int32_t>(number);
    return 1;
  }

 private:
  unsigned char at(std::size_t i) const { return static_cast<unsigned char>(text_[i]); }

  std::string text_;
  std::size_t position_ = 0;
  bool eof_ = false;
};
