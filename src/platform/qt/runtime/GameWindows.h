// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPointer>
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
// compositor keeps it over the main window and places it with it.
void ownByMainWindow(QWidget& window);

// While it lives, a box or dialog may take the keyboard; when it ends, the
// window that had the keyboard takes it back at once, and the widget that
// had the focus there has it again: managers that are left to choose leave
// no window active for a while, and the player's next keys are lost.
class KeyboardReturn {
 public:
  KeyboardReturn();
  ~KeyboardReturn();
  KeyboardReturn(const KeyboardReturn&) = delete;
  KeyboardReturn& operator=(const KeyboardReturn&) = delete;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

}  // namespace platform
