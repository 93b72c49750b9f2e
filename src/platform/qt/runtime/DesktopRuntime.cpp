// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "DesktopRuntime.h"

#include <QApplication>

#include "AlsaSound.h"
#include "Application.h"
#include "CRandom.h"
#include "QtClock.h"
#include "QtResponder.h"
#include "QtTextMeasurer.h"

namespace platform {

struct DesktopRuntime::Parts {
  Parts(int& argc, char** argv) : qt(argc, argv) { QApplication::setQuitOnLastWindowClosed(false); }

  // Declared in the order they are needed; torn down the other way round.
  QApplication qt;
  QtClock clock;
  CRandom random;
  QtTextMeasurer measurer;
  QtResponder responder;
  AlsaSound sound;
  Application application{Services{clock, random, measurer, responder, sound}};
};

DesktopRuntime::DesktopRuntime(int& argc, char** argv)
    : parts_(std::make_unique<Parts>(argc, argv)) {}

DesktopRuntime::~DesktopRuntime() = default;

}  // namespace platform
