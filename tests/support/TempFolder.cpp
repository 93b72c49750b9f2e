// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "TempFolder.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

// Gives a test its own folder and makes it the process's current one, so relative paths land
// there; the destructor switches back and deletes it.
TempFolder::TempFolder() : previous_(fs::current_path()) {
  std::random_device seed;
  path_ = fs::temp_directory_path() / ("brellik-test-" + std::to_string(seed()));
  fs::create_directories(path_);
  fs::current_path(path_);
}

TempFolder::~TempFolder() {
  std::error_code error;
  // Leave the folder first, since some systems refuse to remove a current one.
  fs::current_path(previous_, error);
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
  for (const auto& entry : fs::recursive_directory_iterator(path_, error)) {
    // Runs before the iterator descends, so a subfolder that a test locked can still be entered
    // and emptied.
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
  }
  fs::remove_all(path_, error);
}

void TempFolder::write(const std::string& relative, const std::string& bytes) const {
  const fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << bytes;
  // A failed open also leaves the stream failed, so it throws here.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string TempFolder::read(const std::string& relative) const {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path_ / relative, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool TempFolder::exists(const std::string& relative) const { return fs::exists(path_ / relative); }
