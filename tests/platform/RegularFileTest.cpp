// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "FileDescriptor.h"
#include "RegularFile.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::readRegularFile;

constexpr std::uintmax_t kCap = 8;

void bindSocket(const fs::path& path) {
  static platform::FileDescriptor socket;  // kept open for the test's run
  socket = platform::FileDescriptor(::socket(AF_UNIX, SOCK_STREAM, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

struct FileCase {
  const char* name;
  std::function<void(const TempFolder&, const fs::path&)> make;
  std::optional<std::string> content;
};

const FileCase kCases[] = {
    {"Regular", [](const TempFolder& f, const fs::path&) { f.write("it", "12345678"); },
     "12345678"},
    {"Empty", [](const TempFolder& f, const fs::path&) { f.write("it", ""); }, ""},
    {"LinkToRegular",
     [](const TempFolder& f, const fs::path& p) {
       f.write("real", "abc");
       fs::create_symlink("real", p);
     },
     "abc"},
    {"OneByteTooBig", [](const TempFolder& f, const fs::path&) { f.write("it", "123456789"); },
     std::nullopt},
    {"Missing", [](const TempFolder&, const fs::path&) {}, std::nullopt},
    {"DanglingLink", [](const TempFolder&, const fs::path& p) { fs::create_symlink("gone", p); },
     std::nullopt},
    {"Folder", [](const TempFolder&, const fs::path& p) { fs::create_directory(p); }, std::nullopt},
    {"Fifo", [](const TempFolder&, const fs::path& p) { ::mkfifo(p.c_str(), 0644); }, std::nullopt},
    {"EndlessDevice",
     [](const TempFolder&, const fs::path& p) { fs::create_symlink("/dev/zero", p); },
     std::nullopt},
    {"Socket", [](const TempFolder&, const fs::path& p) { bindSocket(p); }, std::nullopt},
};

// Each refusal must come back at once: a FIFO without a writer would
// otherwise block the open, and /dev/zero would be read for ever.
TEST(RegularFile, ReadsRegularFilesWithinTheirLimitAndNothingElse) {
  for (const auto& [name, make, content] : kCases) {
    SCOPED_TRACE(name);
    const TempFolder folder;
    const fs::path path = folder.path() / "it";
    make(folder, path);
    EXPECT_EQ(readRegularFile(path, kCap), content);
    EXPECT_EQ(platform::openRegularFile(path, kCap).valid(), content.has_value());
  }
}

// A file's size as fstat gives it at the open need not bound what the reads
// then return: the file may grow meanwhile, and a file of the kernel's own
// reports a size of 0 whatever it holds. Such a file (the test's own status,
// some hundred bytes) opens under a cap of 8 and must still be cut off by the
// reads; under a cap it fits, it reads whole.
TEST(RegularFile, RefusesAFileThatReadsPastTheCapWhateverItsSizeSaid) {
  const fs::path status = "/proc/self/status";
  ASSERT_TRUE(platform::openRegularFile(status, kCap).valid());
  EXPECT_EQ(readRegularFile(status, kCap), std::nullopt);
  const std::optional<std::string> whole = readRegularFile(status, platform::ReadLimit::kTextFile);
  ASSERT_TRUE(whole.has_value());
  EXPECT_GT(whole->size(), kCap);
}

}  // namespace
