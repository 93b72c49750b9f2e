// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "DesktopRuntime.h"

#include <QApplication>

#include "DesktopIdentity.h"
#include "QtSound.h"

namespace platform {

// Starts Qt and the sound, then hands both, with the clock, measurer and responder, to the
// application.
DesktopRuntime::DesktopRuntime(int& argc, char** argv)
    : qt_(std::make_unique<QApplication>(argc, argv)),
      sound_(std::make_unique<QtSound>()),
      application_(
          std::make_unique<Application>(Services{clock_, measurer_, responder_, *sound_})) {
  // Otherwise Qt would quit its event loop once the last visible window closed.
  QApplication::setQuitOnLastWindowClosed(false);
  applyDesktopIdentity();
}

DesktopRuntime::~DesktopRuntime() = default;

}  // namespace platform
