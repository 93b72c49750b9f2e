// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// What the kernel knows about a process the benchmark started.
namespace bench {

std::int64_t nowNs();

struct Launch {
  std::vector<std::string> argv;
  std::string folder;                    // working folder; empty keeps ours
  std::vector<std::string> environment;  // NAME=value added to ours
  int cpu = -1;                          // the one core to run on, or -1
};

pid_t spawn(const Launch& launch);
void terminate(pid_t pid);
// Whether a child has exited (or was never there), without reaping it.
bool hasEnded(pid_t pid);

// CPU time of every thread the process has, in nanoseconds.
std::int64_t cpuNs(pid_t pid);

struct Memory {
  double rssMb = 0;
  double pssMb = 0;
};
Memory memoryOf(pid_t pid);

// Shared libraries (distinct files) mapped into the process.
std::vector<std::string> librariesOf(pid_t pid);

}  // namespace bench
