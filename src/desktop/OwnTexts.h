// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "CommandLine.h"

// The 57 practice texts of the player's folder (Text/Text01.txt …
// Text/Text57.txt): each is the game's link to the shipped text or the
// player's own. A text of the player's own is only ever replaced on request,
// and what it held is kept beside it as TextNN.txt.old.
class OwnTexts {
 public:
  static constexpr int kCount = 57;

  // The installed data and the player's folder, which PreparePlayerFolder has
  // filled with links to it.
  OwnTexts(std::filesystem::path installed, std::filesystem::path player)
      : installed_(std::move(installed)), player_(std::move(player)) {}

  // Makes the file a practice text of the player's own, in code page 932,
  // under `number` or else the lowest number that still holds the shipped
  // text; a text of their own there is replaced only when `force` is set.
  platform::CommandAnswer add(const std::string& file, std::optional<int> number, bool force) const;
  // Each number, whether it is shipped or the player's, and how it begins.
  platform::CommandAnswer list() const;
  // Puts the game's link to the shipped text back under `number`.
  platform::CommandAnswer reset(int number) const;

 private:
  std::filesystem::path textFolder() const { return player_ / "Text"; }
  std::filesystem::path entryOf(int number) const;
  bool isShipped(int number) const;
  std::optional<int> firstShipped() const;
  platform::CommandAnswer write(int number, const std::string& file, const std::string& text,
                                bool force) const;

  std::filesystem::path installed_;
  std::filesystem::path player_;
};

// A command of the player's on their own texts, in the installed data and the
// player's folder (prepared first, as a start of the game would), holding the
// folder's lock from the first look at a text to the last rename.
platform::CommandAnswer RunTextCommand(const platform::TextCommand& command,
                                       const std::filesystem::path& installed,
                                       const std::filesystem::path& player);

// The same for the installed game and the player running it; a build that is
// not installed has no player's folder and refuses.
platform::CommandAnswer RunTextCommand(const platform::TextCommand& command);
