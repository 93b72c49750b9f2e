// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>

class QWidget;

namespace platform {

// How far the window manager's frame will reach out of a top-level widget on
// each side, asked before the window appears, each time it is about to (of a
// manager that says it answers such a request), so that it can be centred by
// its outer size. Without a window manager, or off X11, there is no frame.
QMargins askFrameExtents(QWidget& window);

// The frame as Qt knows it once the window is on the screen, else the one expected.
QMargins knownFrameExtents(const QWidget& window, const QMargins& expected);

}  // namespace platform
