// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "FixedMeasurer.h"

#include <algorithm>

namespace platform {

// Answers with preset widths instead of measuring: one set for the caption beats one for the font,
// which beats the default. Height counts line breaks, so "a\nb" at size 20 is 40 high.
TextExtent FixedMeasurer::measure(const AnsiString& caption, const Font& font) const {
  ++measurements_;
  int width = width_;
  if (const auto found = byFont_.find(font.name()); found != byFont_.end()) width = found->second;
  if (const auto found = byCaption_.find(caption); found != byCaption_.end()) width = found->second;
  const int lines = 1 + static_cast<int>(std::count(caption.begin(), caption.end(), '\n'));
  return {width, lines * font.size()};
}

}  // namespace platform
