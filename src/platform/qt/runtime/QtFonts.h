// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "Color.h"
#include "Font.h"

namespace platform {

// The installed family that stands in for a design font name; chosen once per name.
QString familyFor(const AnsiString& designName);

// A Qt font whose em, the character height, is the design size in pixels.
// The letters' brush face is as tall from ascent to descent as its em, so a
// 200 letter fills its 200-pixel line exactly; the IPA faces that stand in
// for the window's text are 7 to 20 per cent taller than their em from
// ascent to descent, and a label's line stays the design size all the same,
// which holds the em box of their Japanese glyphs.
QFont toQFont(const Font& font);

QColor toQColor(Color color);

}  // namespace platform
