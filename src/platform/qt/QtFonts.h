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

// A Qt font whose line (ascent plus descent) is the design size in pixels.
QFont toQFont(const Font& font);

QColor toQColor(Color color);

}  // namespace platform
