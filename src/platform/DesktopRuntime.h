// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

// Implemented on Qt, in qt/runtime/DesktopRuntime.cpp.

#include <memory>

namespace platform {

// Everything the game needs to run on a real desktop, in the order it must
// be torn down: the application and its forms first, the window system last.
class DesktopRuntime {
 public:
  DesktopRuntime(int& argc, char** argv);
  ~DesktopRuntime();
  DesktopRuntime(const DesktopRuntime&) = delete;
  DesktopRuntime& operator=(const DesktopRuntime&) = delete;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace platform
