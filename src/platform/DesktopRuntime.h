// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>

#include "Application.h"
#include "QtClock.h"
#include "QtResponder.h"
#include "QtTextMeasurer.h"

class QApplication;

namespace platform {

class QtSound;

// Everything the game needs to run on a real desktop, in the order it must
// be torn down: the application and its forms first, Qt last.
class DesktopRuntime {
 public:
  DesktopRuntime(int& argc, char** argv);
  ~DesktopRuntime();
  DesktopRuntime(const DesktopRuntime&) = delete;
  DesktopRuntime& operator=(const DesktopRuntime&) = delete;

 private:
  std::unique_ptr<QApplication> qt_;
  QtClock clock_;
  QtTextMeasurer measurer_;
  QtResponder responder_;
  std::unique_ptr<QtSound> sound_;
  std::unique_ptr<Application> application_;
};

}  // namespace platform
