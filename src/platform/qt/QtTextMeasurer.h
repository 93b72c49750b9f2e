// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include "TextMeasurer.h"

namespace platform {

// Measures captions with the installed fonts, as a label draws them.
class QtTextMeasurer final : public TextMeasurer {
 public:
  TextExtent measure(const AnsiString& caption, const Font& font) const override;
};

}  // namespace platform
