// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <string>

namespace bench {

// An X server of our own on a display number no other server holds. A start
// that fails is tried again on a higher number, never the same one.
class XServer {
 public:
  explicit XServer(int cpu);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  pid_t pid() const { return pid_; }
  const std::string& display() const { return display_; }

 private:
  bool startOn(int number, int cpu);

  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace bench
