// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// Plays one level-0 stage on Qt's real timers and event loop, with a typist
// that hits every letter once it is inside the field, and prints how many
// motion, feeding and clock ticks the stage got and how far its clock drifted
// from the wall clock. It measures; it never judges.
//
//   stage_timing [--seconds N]   (run where the Text folder is; default 60)

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Application.h"
#include "CRandom.h"
#include "QtClock.h"
#include "QtTextMeasurer.h"
#include "Quorrel_Unit.h"
#include "RecordingSound.h"
#include "ScriptedResponder.h"
#include "WinDialog_Unit.h"

namespace {

double toMs(qint64 nanoseconds) { return static_cast<double>(nanoseconds) / 1e6; }

struct TickLog {
  std::vector<qint64> at;
  void record(const QElapsedTimer& clock) { at.push_back(clock.nsecsElapsed()); }
};

void countTicks(platform::Timer& timer, TickLog& log, const QElapsedTimer& clock) {
  platform::NotifyEvent original = timer.OnTimer;
  timer.OnTimer = [original, &log, &clock](platform::Object* sender) {
    log.record(clock);
    original(sender);
  };
}

void printGaps(const char* name, const TickLog& log, double periodMs) {
  std::vector<double> gaps;
  for (std::size_t i = 1; i < log.at.size(); ++i) gaps.push_back(toMs(log.at[i] - log.at[i - 1]));
  std::sort(gaps.begin(), gaps.end());
  if (gaps.empty()) {
    std::printf("%-12s %6zu ticks\n", name, log.at.size());
    return;
  }
  double sum = 0;
  for (const double gap : gaps) sum += gap;
  std::printf("%-12s %6zu ticks  period %.0f ms: mean %.3f  median %.3f  p99 %.3f  max %.3f ms\n",
              name, log.at.size(), periodMs, sum / static_cast<double>(gaps.size()),
              gaps[gaps.size() / 2], gaps[gaps.size() * 99 / 100], gaps.back());
}

// Ticks that begin within a millisecond of the one before came from one
// wakeup of the event loop; the fewer wakeups, the less the stage costs.
std::size_t wakeupsOf(const std::vector<const TickLog*>& logs) {
  std::vector<qint64> at;
  for (const TickLog* const log : logs) at.insert(at.end(), log->at.begin(), log->at.end());
  std::sort(at.begin(), at.end());
  std::size_t wakeups = 0;
  for (std::size_t i = 0; i < at.size(); ++i) {
    if (i == 0 || at[i] - at[i - 1] > 1'000'000) ++wakeups;
  }
  return wakeups;
}

void typeWhatIsInTheField() {
  const platform::Label* const target = Form1->LetterLabel(TargetNo);
  const bool inField = target->left() < Form1->Panel1->width() &&
                       std::int64_t{target->left()} + target->width() >= 0;
  if (!inField) return;
  char key = static_cast<char>(target->tag());
  Form1->Button1KeyPress(Form1, key);
}

int secondsFrom(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0) return std::max(1, std::atoi(argv[i + 1]));
  }
  return 60;
}

// The stage plays in a folder of links to the shipped texts and sounds, so
// that the records it ends with never land among the shipped data.
class TimingFolder {
 public:
  TimingFolder() {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::current_path() / "Text";
    std::string pattern = (fs::temp_directory_path() / "brellik-timing-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    fs::create_directory(folder_ / "Text");
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
      fs::create_symlink(entry.path(), folder_ / "Text" / entry.path().filename());
    fs::current_path(folder_);
  }
  ~TimingFolder() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  TimingFolder(const TimingFolder&) = delete;
  TimingFolder& operator=(const TimingFolder&) = delete;

 private:
  std::filesystem::path folder_;
};

}  // namespace

int main(int argc, char** argv) {
  const int seconds = secondsFrom(argc, argv);
  const TimingFolder playFolder;
  QApplication qt(argc, argv);
  platform::QtClock clock;
  platform::CRandom random;
  platform::QtTextMeasurer measurer;
  platform::ScriptedResponder responder;
  platform::RecordingSound sound;
  platform::Application application({clock, random, measurer, responder, sound});
  application.setTitle("Brellik");
  application.CreateForm(Form1);
  application.CreateForm(Form2);
  // The settings stay as they were, to start each run alike.
  Form1->OnClose = nullptr;
  Form1->Show();
  Form1->ComboBox1->setItemIndex(1);
  Form1->ComboBox1Change(Form1);
  Form1->Edit1->setText("5");
  TimeLimit = seconds;

  QElapsedTimer wall;
  TickLog motion, feeding, lossCheck, stageClock;
  countTicks(*Form1->Timer1, motion, wall);
  countTicks(*Form1->PrintTimer, feeding, wall);
  countTicks(*Form1->EraseTimer, lossCheck, wall);
  countTicks(*Form1->Timer2, stageClock, wall);

  qint64 endedAt = -1;
  responder.whileOpen = [&](const platform::ScriptedResponder::Shown&) {
    endedAt = wall.nsecsElapsed();
    QApplication::exit(0);
  };
  QTimer typist;
  typist.setTimerType(Qt::PreciseTimer);
  QObject::connect(&typist, &QTimer::timeout, &typeWhatIsInTheField);

  QTimer::singleShot(0, [&] {
    wall.start();
    Form1->Button1->click();
    typist.start(5);
  });
  QApplication::exec();

  const double expectedMs = seconds * 1000.0;
  std::printf("stage of %d s at speed 5, real timers, platform %s\n", seconds,
              QGuiApplication::platformName().toUtf8().constData());
  std::printf("ended by: %s\n", responder.shown().empty()
                                    ? "nothing"
                                    : platform::toUtf8(responder.shown().back().text).c_str());
  const double endedMs = toMs(endedAt);
  std::printf("wall time to the end message: %.3f ms (drift %+.3f ms, %+.4f%%)\n", endedMs,
              endedMs - expectedMs, (endedMs - expectedMs) / expectedMs * 100);
  std::printf("motion ticks: %zu of an ideal %d\n", motion.at.size(), seconds * 50);
  printGaps("motion", motion, 20);
  printGaps("feeding", feeding, 10);
  printGaps("loss check", lossCheck, 10);
  printGaps("clock", stageClock, 1000);
  std::printf("wakeups that fired ticks: %zu, one every 10 ms would be %d\n",
              wakeupsOf({&motion, &feeding, &lossCheck, &stageClock}), seconds * 100);
  std::printf("misses: %s\n", Form1->MissCounter->caption().c_str());
  std::fflush(stdout);
  return 0;
}
