// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>
#include <QWidget>

namespace platform {

// The main form's window, while there is an application with one.
QWidget* mainWindow();

// The screen the game plays on: the monitor that shows the main window
// (before it first shows, the one Qt gives it: the primary), else the
// primary. Windows are centred on it, and forms' positions count from its
// corner.
QRect gameScreenGeometry();

// Declares the main window the owner of another top-level window (X's
// WM_TRANSIENT_FOR, Wayland's parent toplevel), so that a window manager or
// compositor keeps it over the main window and places it with it. Qt then
// gives the keyboard back to the owner as soon as the window closes, even
// with no window manager to do it, so the player's next key reaches the game.
void ownByMainWindow(QWidget& window);

}  // namespace platform
