// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "LabelText.h"

#include "QtText.h"

namespace platform {
namespace {

// Prepares a caption for drawing: displayLines strips the accelerator marks and splits at line
// breaks, then layoutLine places each line's tab-separated pieces with the given font metrics.
constexpr int kCharactersPerTab = 8;

QString withoutAccelerators(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QChar('&')) {
      if (i + 1 == text.size()) break;
      // Copying the next character unexamined makes "&&" show one "&": "A&&B&C" becomes "A&BC".
      ++i;
    }
    shown += text[i];
  }
  return shown;
}

}  // namespace

QStringList displayLines(const AnsiString& caption) { return displayLines(toQString(caption)); }

QStringList displayLines(const QString& caption) {
  if (caption.isEmpty() || caption == QStringLiteral("&")) return {QStringLiteral(" ")};
  return withoutAccelerators(caption).split(QChar('\n'));
}

int tabStopWidth(const QFontMetrics& metrics) {
  return std::max(1, kCharactersPerTab * metrics.averageCharWidth());
}

LinePieces layoutLine(const QString& line, const QFontMetrics& metrics) {
  LinePieces pieces;
  int x = 0;
  const QStringList parts = line.split(QChar('\t'));
  for (qsizetype i = 0; i < parts.size(); ++i) {
    // Moves on even from a stop itself: with stops every 48 pixels, 50 goes to 96 and 48 also goes
    // to 96.
    if (i > 0) x = (x / tabStopWidth(metrics) + 1) * tabStopWidth(metrics);
    pieces.texts.append(parts[i]);
    pieces.starts.append(x);
    x += metrics.horizontalAdvance(parts[i]);
  }
  pieces.width = x;
  return pieces;
}

}  // namespace platform
