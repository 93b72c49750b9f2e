// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFontMetrics>
#include <QStringList>

#include "AnsiString.h"

namespace platform {

// A label's caption as it is drawn: "&" marks an accelerator and is not drawn
// itself, an empty caption (or a lone "&") still takes one blank, a byte 10
// breaks the line and a tab moves to the next stop of eight average characters.
QStringList displayLines(const AnsiString& caption);
QStringList displayLines(const QString& caption);

int tabStopWidth(const QFontMetrics& metrics);

// The x of each tab-separated piece of the line, and where the line ends.
struct LinePieces {
  QStringList texts;
  QList<int> starts;
  int width = 0;
};
LinePieces layoutLine(const QString& line, const QFontMetrics& metrics);

}  // namespace platform
