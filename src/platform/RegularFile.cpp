// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

// O_NONBLOCK lets a FIFO open without a writer; the descriptor is then
// checked, not the name, so nothing can be swapped in between.
FileDescriptor openRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.valid()) return {};
  struct stat status {};
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
  if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > maxBytes) return {};
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags == -1 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) == -1) return {};
  return file;
}

std::optional<std::string> readRegularFile(const std::filesystem::path& path,
                                           std::uintmax_t maxBytes) {
  const FileDescriptor file = openRegularFile(path, maxBytes);
  if (!file.valid()) return std::nullopt;
  std::string content;
  char buffer[16384];
  for (;;) {
    const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::nullopt;
    if (count == 0) return content;
    if (content.size() + static_cast<std::size_t>(count) > maxBytes) return std::nullopt;
    content.append(buffer, static_cast<std::size_t>(count));
  }
}

}  // namespace platform
