// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Instructions a program runs over a stretch of its life, counted by
// callgrind: unlike CPU time, the count does not grow when other work on the
// machine takes the caches and the cores away. The program starts with
// nothing counted, so its start-up under the simulator goes at the speed the
// simulator allows and costs the count nothing.
namespace bench {

class InstructionCount {
 public:
  // The count's files go into folder, one set per program started; what
  // runs inside the functions named by uncounted (callgrind's patterns, as
  // "ns::Function*") is left out of it.
  InstructionCount(std::filesystem::path folder, std::vector<std::string> uncounted)
      : folder_(std::move(folder)), uncounted_(std::move(uncounted)) {}

  // The command that runs argv under callgrind, counting nothing yet; its
  // files are named after the program and the run.
  std::vector<std::string> wrap(const std::string& name, const std::vector<std::string>& argv);
  // Counting begins now in the program of the last wrap, started as pid.
  bool start(pid_t pid) const;

  struct Counted {
    std::uint64_t instructions = 0;  // all threads together
    std::uint64_t steps = 0;         // calls of the step function
  };
  // What ran since start, with the calls of the function whose name holds
  // step (as "ns::Function("); none when callgrind did not answer or counted
  // nothing.
  std::optional<Counted> sinceStart(pid_t pid, const std::string& step) const;

 private:
  std::filesystem::path folder_;
  std::vector<std::string> uncounted_;
  std::filesystem::path output_;
  int runs_ = 0;
};

// A part of a profile that callgrind dumped on its own, as a program ran
// into a function named by --dump-before or out of one named by --dump-after.
struct DumpedPart {
  std::uint64_t instructions = 0;  // since the part before
  std::string trigger;             // as callgrind names it, "--dump-before=FUNCTION"
};
// The parts written so far to callgrind's output file `output`, in their
// order; the parts' counts added up to one are what ran until it.
std::vector<DumpedPart> dumpedParts(const std::filesystem::path& output);

// Whether valgrind's callgrind and its control command are installed.
bool callgrindInstalled();

}  // namespace bench
