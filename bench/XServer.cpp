// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "XServer.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "ProcessFigures.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// Whether no X server holds display `number`: neither its lock file nor its
// socket in our /tmp, nor its abstract socket, which every server in this
// network namespace shares whatever its /tmp (a chroot's, a container's) and
// which clients try first. Binding that one is the sure check.
bool displayFree(int number) {
  const std::string socketPath = "/tmp/.X11-unix/X" + std::to_string(number);
  std::error_code error;
  if (fs::exists("/tmp/.X" + std::to_string(number) + "-lock", error) ||
      fs::exists(socketPath, error))
    return false;
  const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A leading NUL puts the name, which takes the rest of the length, in the abstract namespace.
  std::memcpy(address.sun_path + 1, socketPath.data(), socketPath.size());
  const auto length =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + socketPath.size());
  const bool free = bind(probe, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  close(probe);
  return free;
}

}  // namespace

XServer::XServer(int cpu) {
  int tries = 0;
  for (int number = 0; number < 1000 && tries < 5; ++number) {
    if (!displayFree(number)) continue;
    ++tries;
    if (startOn(number, cpu)) return;
  }
  throw std::runtime_error("Xvfb did not start");
}

XServer::~XServer() { terminate(pid_); }

// Xvfb says the number once it listens on it, and ends at once if it cannot.
bool XServer::startOn(int number, int cpu) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
  pid_ = spawn({{"Xvfb", ":" + std::to_string(number), "-displayfd", std::to_string(pipeEnds[1]),
                 "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                "",
                {},
                cpu});
  close(pipeEnds[1]);
  char said[16] = {};
  const ssize_t got = read(pipeEnds[0], said, sizeof said - 1);
  close(pipeEnds[0]);
  if (got <= 0) {
    terminate(pid_);
    pid_ = -1;
    return false;
  }
  display_ = ":" + std::string(said, std::strcspn(said, "\n"));
  return true;
}

}  // namespace bench
