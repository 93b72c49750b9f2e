// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include "AnsiString.h"
#include "Font.h"

namespace platform {

struct TextExtent {
  int width = 0;
  int height = 0;
};

// How large a label's text is drawn in its font.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual TextExtent measure(const AnsiString& caption, const Font& font) const = 0;
};

}  // namespace platform
