// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "QtTextMeasurer.h"

#include "LabelText.h"
#include "QtFonts.h"

namespace platform {
namespace {

// Far more than the letters and counters of a game; a flood of other captions
// starts the memory afresh rather than growing it.
constexpr std::size_t kKeptAnswers = 1024;

}  // namespace

TextExtent QtTextMeasurer::measure(const AnsiString& caption, const Font& font) const {
  Question question{caption, font.name(), font.size(), font.bold()};
  if (const auto known = answers_.find(question); known != answers_.end()) return known->second;
  if (answers_.size() >= kKeptAnswers) answers_.clear();
  const TextExtent extent = measureAfresh(caption, font);
  answers_.emplace(std::move(question), extent);
  return extent;
}

TextExtent QtTextMeasurer::measureAfresh(const AnsiString& caption, const Font& font) {
  const QFontMetrics metrics(toQFont(font));
  const QStringList lines = displayLines(caption);
  int width = 0;
  for (const QString& line : lines) width = std::max(width, layoutLine(line, metrics).width);
  return {width, static_cast<int>(lines.size()) * font.size()};
}

}  // namespace platform
