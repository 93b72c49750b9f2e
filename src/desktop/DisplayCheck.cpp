// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// Qt aborts the program when none of the window systems it tries can be
// reached. Which it tries, and in what order, follows its own rule: the
// platforms in QT_QPA_PLATFORM (separated by ';'), or else xcb, or wayland
// in a Wayland session outside GNOME.

#include <sys/socket.h>
#include <sys/un.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "DisplayCheck.h"
#include "FileDescriptor.h"

namespace platform {
namespace {

constexpr int kNoDisplay = 1;

std::string variable(const char* name) {
  const char* const value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

bool contains(std::string text, std::string_view part) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text.find(part) != std::string::npos;
}

std::vector<std::string> platformsQtTries() {
  std::string chosen = variable("QT_QPA_PLATFORM");
  if (chosen.empty()) {
    const bool waylandSession = variable("XDG_SESSION_TYPE") == "wayland" &&
                                !contains(variable("XDG_CURRENT_DESKTOP"), "gnome") &&
                                !contains(variable("XDG_SESSION_DESKTOP"), "gnome");
    chosen = waylandSession ? "wayland" : "xcb";
  }
  std::vector<std::string> platforms;
  std::string::size_type start = 0;
  while (start <= chosen.size()) {
    const std::string::size_type end = std::min(chosen.find(';', start), chosen.size());
    const std::string entry = chosen.substr(start, end - start);
    if (!entry.empty())
      platforms.push_back(entry.substr(0, entry.find(':')));  // options follow a ':'
    start = end + 1;
  }
  return platforms;
}

bool xServerAnswers() {
  xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
  const bool connected = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return connected;
}

// The compositor's socket, found the way Wayland clients find it.
bool waylandCompositorAnswers() {
  if (!variable("WAYLAND_SOCKET").empty()) return true;
  std::string socketPath = variable("WAYLAND_DISPLAY");
  if (socketPath.empty()) socketPath = "wayland-0";
  if (socketPath.front() != '/') {
    const std::string runtime = variable("XDG_RUNTIME_DIR");
    if (runtime.empty()) return false;
    socketPath = runtime + "/" + socketPath;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socketPath.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  const FileDescriptor endpoint(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  return endpoint.valid() && ::connect(endpoint.get(), reinterpret_cast<const sockaddr*>(&address),
                                       sizeof address) == 0;
}

// Platforms that need no display server (offscreen, minimal, linuxfb, vnc,
// eglfs, ...) are left to Qt.
bool reachable(const std::string& platform) {
  if (platform == "xcb") return xServerAnswers();
  if (platform.rfind("wayland", 0) == 0) return waylandCompositorAnswers();
  return true;
}

}  // namespace

std::optional<int> refuseWithoutDisplay() {
  std::string tried;
  for (const std::string& platform : platformsQtTries()) {
    if (reachable(platform)) return std::nullopt;
    tried += (tried.empty() ? "" : ", ") + platform;
  }
  std::fprintf(stderr, "brellik: no display to show the game on (tried: %s)\n",
               tried.empty() ? "none" : tried.c_str());
  return kNoDisplay;
}

}  // namespace platform
