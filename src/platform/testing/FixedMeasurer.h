// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <map>

#include "TextMeasurer.h"

namespace platform {

// Every caption takes a width fixed beforehand, so tests know where letters are.
class FixedMeasurer final : public TextMeasurer {
 public:
  explicit FixedMeasurer(int width = 117) : width_(width) {}

  void setWidth(int width) { width_ = width; }
  void setWidthForFont(const AnsiString& fontName, int width) { byFont_[fontName] = width; }
  void setWidthForCaption(const AnsiString& caption, int width) { byCaption_[caption] = width; }

  TextExtent measure(const AnsiString& caption, const Font& font) const override;
  // How often a caption was measured, so tests see work done for nothing.
  int measurements() const { return measurements_; }

 private:
  int width_;
  std::map<AnsiString, int> byFont_;
  std::map<AnsiString, int> byCaption_;
  mutable int measurements_ = 0;
};

}  // namespace platform
