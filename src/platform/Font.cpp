// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Font.h"

namespace platform {
namespace {
constexpr std::size_t kMaxNameBytes = 31;
}

Font::Font(AnsiString name, int size, Color color, bool bold)
    : name_(name.substr(0, kMaxNameBytes)), size_(size), color_(color), bold_(bold) {}

void Font::setName(const AnsiString& name) {
  // Cutting comes before comparing, so setting the same overlong name twice reports one change,
  // not two.
  const AnsiString cut = name.substr(0, kMaxNameBytes);
  if (cut == name_) return;
  name_ = cut;
  changed();
}

void Font::setSize(int size) {
  if (size == size_) return;
  size_ = size;
  changed();
}

void Font::setColor(Color color) {
  if (color == color_) return;
  color_ = color;
  changed();
}

void Font::setBold(bool bold) {
  if (bold == bold_) return;
  bold_ = bold;
  changed();
}

// Writes the fields directly, so the owner hears of one change instead of up to four, and hears of
// it even when both fonts look alike.
void Font::assign(const Font& other) {
  name_ = other.name_;
  size_ = other.size_;
  color_ = other.color_;
  bold_ = other.bold_;
  changed();
}

// Calling an empty std::function would throw, and a font without an owner has no handler.
void Font::changed() const {
  if (onChange_) onChange_();
}

}  // namespace platform
