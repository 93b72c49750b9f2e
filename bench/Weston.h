// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace bench {

// A weston of our own, drawing with pixman into one window of the given X
// display: keys sent to that window reach whichever Wayland client weston
// gives the keyboard, as on a desktop.
class Weston {
 public:
  Weston(const std::string& xDisplay, const std::filesystem::path& runtime, int cpu);
  ~Weston();
  Weston(const Weston&) = delete;
  Weston& operator=(const Weston&) = delete;

  pid_t pid() const { return pid_; }
  unsigned long window() const { return window_; }
  // What a client needs in its environment to reach this weston.
  std::string socketVariable() const { return "WAYLAND_DISPLAY=" + socket_; }

 private:
  pid_t pid_ = -1;
  std::string socket_;
  unsigned long window_ = 0;  // weston's output, an X window
};

}  // namespace bench
