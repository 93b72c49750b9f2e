// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "ProcessFigures.h"

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace bench {

namespace fs = std::filesystem;

std::int64_t nowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The monotonic clock does not jump when the system time is set, so the difference of two
  // readings is a true duration; a single reading is not a date.
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

namespace {

[[noreturn]] void becomeChild(const Launch& launch) {
  if (launch.cpu >= 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(launch.cpu, &one);
    sched_setaffinity(0, sizeof one, &one);
  }
  if (!launch.folder.empty() && chdir(launch.folder.c_str()) != 0) _exit(127);
  // putenv keeps the pointer instead of copying, so these strings must stay alive until execvp;
  // the child's copy of `launch` does.
  for (const std::string& entry : launch.environment) putenv(const_cast<char*>(entry.c_str()));
  std::vector<char*> args;
  for (const std::string& arg : launch.argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // Reached only when execvp fails; _exit skips the exit handlers and stdio buffers inherited from
  // the parent.
  _exit(127);
}

std::string slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

double kbField(const std::string& text, const std::string& name) {
  // The colon keeps "Pss" from matching "Pss_Anon:". With "Rss:  2048 kB", atof skips the blanks
  // and stops at the unit, giving 2048, which memoryOf turns into 2 MB.
  const auto at = text.find(name + ":");
  return at == std::string::npos ? 0.0 : std::atof(text.c_str() + at + name.size() + 1);
}

}  // namespace

pid_t spawn(const Launch& launch) {
  const pid_t pid = fork();
  if (pid == 0) becomeChild(launch);
  return pid;
}

void terminate(pid_t pid) {
  // A failed fork gives -1, and kill(-1) would signal every process we may signal.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
}

bool hasEnded(pid_t pid) {
  siginfo_t info{};
  // WNOWAIT leaves the child to be reaped by terminate; si_pid stays 0 while it still runs.
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
         info.si_pid == pid;
}

std::int64_t cpuNs(pid_t pid) {
  std::int64_t total = 0;
  std::error_code error;
  const fs::path tasks = fs::path("/proc") / std::to_string(pid) / "task";
  for (const auto& task : fs::directory_iterator(tasks, error)) {
    std::ifstream in(task.path() / "schedstat");
    std::int64_t onCpu = 0;
    // The first number is the thread's time on a core; a thread that ended since the listing adds
    // nothing.
    if (in >> onCpu) total += onCpu;
  }
  return total;
}

Memory memoryOf(pid_t pid) {
  const std::string text = slurp(fs::path("/proc") / std::to_string(pid) / "smaps_rollup");
  return {kbField(text, "Rss") / 1024, kbField(text, "Pss") / 1024};
}

std::vector<std::string> librariesOf(pid_t pid) {
  std::ifstream maps(fs::path("/proc") / std::to_string(pid) / "maps");
  std::set<std::string> files;
  std::string line;
  while (std::getline(maps, line)) {
    const auto slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string file = line.substr(slash);
    // A library is usually mapped in several pieces, which the set folds into one; searching
    // anywhere in the path also finds "libx.so.6".
    if (file.find(".so") != std::string::npos) files.insert(file);
  }
  return {files.begin(), files.end()};
}

}  // namespace bench
