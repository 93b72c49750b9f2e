// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "InstructionCount.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>

namespace bench {

namespace fs = std::filesystem;

namespace {

constexpr char kTrigger[] = "desc: Trigger: ";

// Runs a command with its output thrown away; whether it said it did it.
bool runQuietly(const std::vector<std::string>& argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// A dump's total: its "summary:", or "totals:" where callgrind wrote that instead.
std::optional<std::uint64_t> totalIn(const std::string& line) {
  if (line.rfind("summary:", 0) != 0 && line.rfind("totals:", 0) != 0) return std::nullopt;
  return std::strtoull(line.c_str() + line.find(':') + 1, nullptr, 10);
}

// A dump's total and the calls of the step function, read from its names
// written out in full.
InstructionCount::Counted countedIn(const fs::path& dump, const std::string& step) {
  InstructionCount::Counted counted;
  std::ifstream in(dump);
  std::string line;
  bool stepCalled = false;
  while (std::getline(in, line)) {
    if (const std::optional<std::uint64_t> total = totalIn(line)) {
      counted.instructions = *total;
    } else if (line.rfind("cfn=", 0) == 0) {
      stepCalled = line.find(step) != std::string::npos;
    } else if (stepCalled && line.rfind("calls=", 0) == 0) {
      counted.steps += std::strtoull(line.c_str() + 6, nullptr, 10);
      stepCalled = false;
    }
  }
  return counted;
}

}  // namespace

std::vector<std::string> InstructionCount::wrap(const std::string& name,
                                                const std::vector<std::string>& argv) {
  output_ = folder_ / ("callgrind." + name + "." + std::to_string(++runs_));
  std::vector<std::string> wrapped = {"valgrind",
                                      "--tool=callgrind",
                                      "--instr-atstart=no",
                                      "--quiet",
                                      "--compress-strings=no",
                                      "--compress-pos=no",
                                      "--callgrind-out-file=" + output_.string()};
  // A toggle would otherwise leave the count off until its function first runs.
  for (const std::string& function : uncounted_) wrapped.push_back("--toggle-collect=" + function);
  wrapped.push_back("--collect-atstart=yes");
  wrapped.insert(wrapped.end(), argv.begin(), argv.end());
  return wrapped;
}

bool InstructionCount::start(pid_t pid) const {
  return runQuietly({"callgrind_control", "--instr=on", std::to_string(pid)});
}

// The first dump asked for goes to the output's name with ".1" after it and
// holds what was counted since instrumentation came on. A program that
// played for seconds ran something: nothing counted means nothing was.
std::optional<InstructionCount::Counted> InstructionCount::sinceStart(
    pid_t pid, const std::string& step) const {
  if (!runQuietly({"callgrind_control", "--dump", std::to_string(pid)})) return std::nullopt;
  const Counted counted = countedIn(fs::path(output_.string() + ".1"), step);
  if (counted.instructions == 0) return std::nullopt;
  return counted;
}

// Each part goes to the output's name with its number after a dot; one still
// being written has no total yet.
std::vector<DumpedPart> dumpedParts(const fs::path& output) {
  std::map<int, DumpedPart> parts;
  const std::string prefix = output.filename().string() + ".";
  std::error_code unreadable;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(output.parent_path(), unreadable)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const int number = std::atoi(name.c_str() + prefix.size());
    if (number <= 0) continue;
    DumpedPart part;
    bool totalled = false;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(kTrigger, 0) == 0) part.trigger = line.substr(sizeof kTrigger - 1);
      if (const std::optional<std::uint64_t> total = totalIn(line)) {
        part.instructions = *total;
        totalled = true;
      }
    }
    if (totalled) parts.emplace(number, std::move(part));
  }
  std::vector<DumpedPart> inOrder;
  for (auto& [number, part] : parts) inOrder.push_back(std::move(part));
  return inOrder;
}

bool callgrindInstalled() {
  return runQuietly({"valgrind", "--tool=callgrind", "--version"}) &&
         runQuietly({"callgrind_control", "--version"});
}

}  // namespace bench
