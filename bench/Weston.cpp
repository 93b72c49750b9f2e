// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Weston.h"

#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "ProcessFigures.h"

namespace bench {

namespace {

// Starts a weston and returns from the constructor only once its socket exists and its log has
// given the X window's id. The destructor ends the process.
constexpr std::int64_t kStartNs = 20'000'000'000;

// Weston names its output's X window in its log once the window is there.
unsigned long outputWindow(const std::filesystem::path& log) {
  // Rereads the whole log on each call; a log that cannot be opened or has no such line yet gives
  // 0, which the constructor takes as "not ready".
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  static const std::regex said("x11 output .*, window id ([0-9]+)");
  std::smatch found;
  const std::string all = text.str();
  return std::regex_search(all, found, said) ? std::stoul(found[1]) : 0;
}

}  // namespace

Weston::Weston(const std::string& xDisplay, const std::filesystem::path& runtime, int cpu)
    : socket_("brellik-bench-" + std::to_string(getpid())) {
  const std::filesystem::path log = runtime / "weston.log";
  pid_ = spawn({{"weston", "--backend=x11-backend.so", "--use-pixman", "--width=900",
                 "--height=600", "--socket=" + socket_, "--idle-time=0", "--log=" + log.string()},
                "",
                {"DISPLAY=" + xDisplay, "XDG_RUNTIME_DIR=" + runtime.string()},
                cpu});
  // With a 20 ms sleep per round, 20 s allows at most about 1000 looks.
  const std::int64_t deadline = nowNs() + kStartNs;
  while (nowNs() < deadline) {
    if (std::filesystem::exists(runtime / socket_)) window_ = outputWindow(log);
    if (window_) return;
    usleep(20'000);
  }
  // A constructor that throws gets no destructor call, so the child must be ended here.
  terminate(pid_);
  throw std::runtime_error("weston did not come up; its log: " + log.string());
}

Weston::~Weston() { terminate(pid_); }

}  // namespace bench
