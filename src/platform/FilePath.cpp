// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "FilePath.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Empty pieces are dropped, so a leading, doubled or trailing separator adds no part: "/a//b/"
// gives "a" and "b". A path of separators alone gives an empty list, which both resolvers answer
// with nullopt.
std::vector<std::string> splitParts(const AnsiString& path) {
  std::vector<std::string> parts;
  std::string part;
  for (const char c : path) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(toUtf8(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(toUtf8(part));
  return parts;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  // Names of different length are unequal, since both ends are given. The cast keeps bytes above
  // 0x7F from reaching tolower as negative values, which it does not allow.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Each entry found becomes the folder for the next part, so the result carries the spelling on
// disk. A count of 0 gives ".".
std::optional<fs::path> resolveParts(const std::vector<std::string>& parts, std::size_t count) {
  fs::path current = ".";
  for (std::size_t i = 0; i < count; ++i) {
    const auto next = findEntry(current, parts[i]);
    if (!next) return std::nullopt;
    current = *next;
  }
  return current;
}

}  // namespace

std::optional<fs::path> findEntry(const fs::path& folder, std::string_view name) {
  std::error_code error;
  if (name == "." || name == ".." || fs::exists(fs::symlink_status(folder / name, error)))
    return folder / name;
  // A folder that can't be read ends the loop instead of throwing, and counts as having no match.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (sameIgnoringCase(it->path().filename().string(), name)) return it->path();
  }
  return std::nullopt;
}

std::optional<fs::path> resolveExisting(const AnsiString& path) {
  const auto parts = splitParts(path);
  if (parts.empty()) return std::nullopt;
  return resolveParts(parts, parts.size());
}

std::optional<fs::path> resolveForWriting(const AnsiString& path) {
  const auto parts = splitParts(path);
  if (parts.empty()) return std::nullopt;
  const auto folder = resolveParts(parts, parts.size() - 1);
  std::error_code error;
  if (!folder || !fs::is_directory(*folder, error)) return std::nullopt;
  // An existing file keeps its own spelling, so writing "SAVE" where only "save" exists reuses
  // that file.
  return findEntry(*folder, parts.back()).value_or(*folder / parts.back());
}

}  // namespace platform
