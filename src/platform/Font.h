// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

#include "AnsiString.h"
#include "Color.h"

namespace platform {

// A font by design name; the size is the character height (the em) in
// pixels, which is also the height of one line of a label's text.
class Font {
 public:
  Font() = default;
  Font(AnsiString name, int size, Color color = clBlack, bool bold = false);

  const AnsiString& name() const { return name_; }
  int size() const { return size_; }
  Color color() const { return color_; }
  bool bold() const { return bold_; }

  // Names longer than a short string holds are cut, as the platform does.
  void setName(const AnsiString& name);
  void setSize(int size);
  void setColor(Color color);
  void setBold(bool bold);

  // Keeps the owner's change handler, so only the look is copied.
  void assign(const Font& other);

  void setOnChange(std::function<void()> handler) { onChange_ = std::move(handler); }

 private:
  void changed() const;

  AnsiString name_;
  int size_ = 12;
  Color color_ = clBlack;
  bool bold_ = false;
  std::function<void()> onChange_;
};

}  // namespace platform
