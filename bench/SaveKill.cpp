// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// Kills the settings save of a closing window again and again and looks at
// the settings file after each kill. Half the kills land before each step of
// the save in turn (each system call it makes, counted under ptrace), the
// rest at random moments within the time a whole save takes. It prints how
// often the file held the old settings, the new ones, or anything else, and
// how many temporary files the kills left behind before a save that got to
// its end removed them. A kill can only stop a process, so it also follows
// one whole save call by call: a crash of the machine, too, must leave the
// old or the new settings, which holds only if the new ones reach the disk
// (fsync) before they take the old ones' place (rename).
//
// It exits with 1 when any kill left anything but the old or the new
// settings, when the save renamed a file onto the settings before syncing
// it, or when a save that ran to its end left a temporary file or other
// settings than it wrote; its times are for reading only.
//
//   save_kill [--kills N]   (default 1000; works in a scratch folder of its own)

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "Application.h"
#include "Convert.h"
#include "FixedMeasurer.h"
#include "Quorrel_Unit.h"
#include "RecordingSound.h"
#include "ReplacingFile.h"
#include "SaveOrder.h"
#include "ScriptedRandom.h"
#include "ScriptedResponder.h"
#include "VirtualClock.h"
#include "WinDialog_Unit.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSettings = "Text/datafile.dat";

std::string readSettings() {
  std::ifstream in(kSettings, std::ios::binary);
  if (!in) return "(no file)";
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int temporaryFiles() {
  int count = 0;
  for (const auto& entry : fs::directory_iterator("Text")) {
    count +=
        platform::ReplacingFile::isTemporaryName("datafile.dat", entry.path().filename().string());
  }
  return count;
}

// The window at level -1 with the speed `speed` typed in, so the save writes "0 speed".
void prepareClose(int speed) { Form1->Edit1->setText(platform::IntToStr(speed)); }

[[noreturn]] void closeInChild(bool traced) {
  if (traced) {
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    ::raise(SIGSTOP);
  }
  Form1->Close();
  ::_exit(Form1->visible() ? 1 : 0);
}

// Runs the close in a child stopped before its system call number `killAt`
// (counting from 0), and kills it there; -1 lets it run to its end. Returns
// the number of system calls the child got to start; `order`, if given, sees
// each of them.
int closeTracedUntil(int killAt, SaveOrder* order = nullptr) {
  const pid_t child = ::fork();
  if (child == 0) closeInChild(true);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  int calls = 0;
  bool entering = true;
  while (true) {
    ::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
    if (::waitpid(child, &status, 0) != child || WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (!WIFSTOPPED(status) || WSTOPSIG(status) != (SIGTRAP | 0x80)) continue;
    if (order) order->observe(child);
    if (entering && calls++ == killAt) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      break;
    }
    entering = !entering;
  }
  return calls;
}

// Kills the close after `delay`, unless it ended before; watched closely, so
// that the moment is the one drawn.
void closeKilledAfter(std::chrono::microseconds delay) {
  const auto deadline = std::chrono::steady_clock::now() + delay;
  const pid_t child = ::fork();
  if (child == 0) closeInChild(false);
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() < deadline) continue;
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return;
  }
}

std::chrono::microseconds wholeSaveTime() {
  const auto started = std::chrono::steady_clock::now();
  constexpr int kRounds = 20;
  for (int i = 0; i < kRounds; ++i) closeKilledAfter(std::chrono::seconds(10));
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               started) /
         kRounds;
}

struct Tally {
  int kills = 0;
  int old = 0;
  int fresh = 0;
  int other = 0;
  int temporaryFilesLeft = 0;

  // Compares the file with what it held before and what the save was
  // writing: 'o' for old, 'n' for new, 'x' for anything else.
  char look(const std::string& before, const std::string& written) {
    ++kills;
    temporaryFilesLeft += temporaryFiles() > 0;
    const std::string now = readSettings();
    if (now == before) {
      ++old;
      return 'o';
    }
    if (now == written) {
      ++fresh;
      return 'n';
    }
    ++other;
    std::printf("  kill %d left \"%s\"\n", kills, now.c_str());
    return 'x';
  }
};

int killsFrom(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--kills") == 0) return std::max(1, std::atoi(argv[i + 1]));
  }
  return 1000;
}

fs::path enterScratchFolder() {
  std::string pattern = (fs::temp_directory_path() / "brellik-save-kill-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::exit(1);
  fs::create_directories(fs::path(pattern) / "Text");
  fs::current_path(pattern);
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  const int kills = killsFrom(argc, argv);
  const fs::path scratch = enterScratchFolder();
  std::ofstream(kSettings) << "2 5";

  QApplication qt(argc, argv);
  platform::VirtualClock clock;
  platform::ScriptedRandom draws;
  platform::FixedMeasurer measurer;
  platform::ScriptedResponder responder;
  platform::RecordingSound sound;
  platform::Application application(platform::Services{clock, draws, measurer, responder, sound});
  application.setTitle("Brellik");
  application.CreateForm(Form1);
  application.CreateForm(Form2);
  Form1->Show();
  Form1->ComboBox1->setItemIndex(0);
  Form1->ComboBox1Change(Form1);

  prepareClose(1);
  SaveOrder order(kSettings);
  const int steps = closeTracedUntil(-1, &order);
  const auto saveTime = wholeSaveTime();
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<long> moment(0, saveTime.count());

  Tally tally;
  std::string byStep(static_cast<std::size_t>(steps), '-');  // what a kill before each call left
  for (int i = 0; i < kills; ++i) {
    const std::string before = readSettings();
    const int speed = 100 + i;
    prepareClose(speed);
    const int step = i / 2 % steps;
    if (i % 2 == 0) {
      closeTracedUntil(step);
    } else {
      closeKilledAfter(std::chrono::microseconds(moment(random)));
    }
    const char held = tally.look(before, "0 " + std::to_string(speed));
    char& seen = byStep[static_cast<std::size_t>(step)];
    if (i % 2 == 0) seen = seen == '-' || seen == held ? held : '?';
  }
  prepareClose(7);
  closeKilledAfter(std::chrono::seconds(10));
  const int leftAtTheEnd = temporaryFiles();
  const std::string lastSaved = readSettings();

  std::printf(
      "save-kill: %d kills of the close's save, %d before each of its %d system calls in "
      "turn, %d at random moments within the %lld us a whole close takes\n",
      tally.kills, (kills + 1) / 2, steps, kills / 2, static_cast<long long>(saveTime.count()));
  std::printf("  the file held the old settings  %6d\n", tally.old);
  std::printf("  the file held the new settings  %6d\n", tally.fresh);
  std::printf("  the file held anything else     %6d\n", tally.other);
  std::printf(
      "  kills after which a temporary file stood beside it %d; left after a close that ran to its "
      "end: %d\n",
      tally.temporaryFilesLeft, leftAtTheEnd);
  std::printf("  by system call killed before (o old, n new, x else, ? mixed): %s\n",
              byStep.c_str());
  std::printf("  last save wrote \"%s\"\n", lastSaved.c_str());
  std::printf("  a whole save, call by call: %s\n", order.account().c_str());
  std::printf(
      "  renames onto the settings %d, of them before the renamed file was synced %d; folder "
      "synced after: %s\n",
      order.replacements(), order.unsyncedReplacements(),
      order.folderSyncedAfterReplacing() ? "yes" : "no");
  const bool wrong = tally.other > 0 || order.replacements() == 0 ||
                     order.unsyncedReplacements() > 0 || leftAtTheEnd > 0 || lastSaved != "0 7";
  std::printf("save-kill: %s\n", wrong ? "WRONG" : "every kill left the old or the new settings");
  Form1 = nullptr;
  Form2 = nullptr;
  std::error_code error;
  fs::current_path("/", error);
  fs::remove_all(scratch, error);
  return wrong ? 1 : 0;
}
