// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

// What the player asks of their own practice texts on the command line.
struct TextCommand {
  enum class Action { kAdd, kList, kReset };
  Action action = Action::kList;
  std::string file;           // kAdd: the file's name, the argument's bytes as given
  std::optional<int> number;  // kAdd (when given) and kReset: 1 to 57
  bool force = false;         // kAdd: replace a text of the player's own
};

// What a command prints on standard output and on standard error, and the
// status it ends with; in UTF-8, or the bytes of a file name as given.
struct CommandAnswer {
  int status = 0;
  std::string output;
  std::string error;
};

using TextCommandRunner = std::function<CommandAnswer(const TextCommand&)>;

// What the program does once the command line has been read.
struct StartRequest {
  std::optional<int> exitStatus;  // ends here, with this status
  bool recordsOnly = false;       // --records: the player's records alone, no game
};

// Answers --help and --version, hands the commands for the player's own
// texts (--add-text FILE [NUMBER] [--force], --texts, --reset-text NUMBER) to
// runTextCommand, and refuses every other argument or a wrong count of them
// (status 2), before any window exists, so all work on a console without a
// display, and before Qt sees the arguments, so it takes none of them for
// itself. An answer that cannot be written to standard output in full ends
// with status 1. --records, which needs a display, is only handed back.
// Returns the exit status when the program should end here.
StartRequest handleCommandLine(int argc, char** argv, const TextCommandRunner& runTextCommand);

}  // namespace platform
