// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

// A child process that runs body, and ends with what it returns, only once
// go() is called: a lock the test takes before then is not the child's too,
// as it would be if the child had inherited its open file.
class HeldBackChild {
 public:
  explicit HeldBackChild(const std::function<int()>& body) {
    int ends[2];
    if (::pipe(ends) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ends[1]);
      char go;
      ::_exit(::read(ends[0], &go, 1) == 1 ? body() : 127);
    }
    ::close(ends[0]);
    go_ = ends[1];
  }
  ~HeldBackChild() {
    if (go_ >= 0) ::close(go_);
  }
  HeldBackChild(const HeldBackChild&) = delete;
  HeldBackChild& operator=(const HeldBackChild&) = delete;

  pid_t pid() const { return pid_; }
  void go() {
    (void)!::write(go_, "x", 1);
    ::close(go_);
    go_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int go_ = -1;
};

// Whether a child process of the test comes to wait for an flock that
// someone else holds, as the kernel lists it in /proc/locks: true once it
// waits; false when it ends first (its wait status in `status`) or after ten
// seconds.
inline bool WaitsForALock(pid_t child, int& status) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(child, &status, WNOHANG) == child) return false;
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
      std::istringstream fields(line);
      std::string number, arrow, kind, advisory, mode;
      pid_t owner = 0;
      fields >> number >> arrow >> kind >> advisory >> mode >> owner;
      if (arrow == "->" && kind == "FLOCK" && owner == child) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// The exit status of a child that ended normally, or -1.
inline int ExitStatusOf(pid_t child) {
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
