// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <map>
#include <tuple>

#include "TextMeasurer.h"

namespace platform {

// Measures captions with the installed fonts, as a label draws them. Every
// letter the stage loads is measured, and the same few come round again and
// again, so each answer is kept.
class QtTextMeasurer final : public TextMeasurer {
 public:
  TextExtent measure(const AnsiString& caption, const Font& font) const override;

 private:
  using Question = std::tuple<AnsiString, AnsiString, int, bool>;  // caption, font, size, bold
  static TextExtent measureAfresh(const AnsiString& caption, const Font& font);

  mutable std::map<Question, TextExtent> answers_;
};

}  // namespace platform
