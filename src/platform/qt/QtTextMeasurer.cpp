// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "QtTextMeasurer.h"

#include "LabelText.h"
#include "QtFonts.h"

namespace platform {

// Gives the widest displayed line as the width, and the line count times the font size as the
// height: three lines at size 12 are 36 high.
TextExtent QtTextMeasurer::measure(const AnsiString& caption, const Font& font) const {
  const QFontMetrics metrics(toQFont(font));
  const QStringList lines = displayLines(caption);
  int width = 0;
  for (const QString& line : lines) width = std::max(width, layoutLine(line, metrics).width);
  return {width, static_cast<int>(lines.size()) * font.size()};
}

}  // namespace platform
