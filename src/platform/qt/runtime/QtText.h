// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include "AnsiString.h"

namespace platform {

inline QString toQString(const AnsiString& text) { return QString::fromStdString(toUtf8(text)); }
inline AnsiString fromQString(const QString& text) { return toAnsi(text.toStdString()); }

}  // namespace platform
