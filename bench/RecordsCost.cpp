// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// What the records window costs as the records grow. For each number of
// stages it makes a records file of that many in the game's own layout,
// starts `brellik --records` on an X server of its own until its window is
// drawn, and resizes the open window step by step as a hand dragging its
// corner would. It prints each opening against the opening with no records,
// and the CPU of a resize step against one frame at 60 Hz. It measures; it
// never judges.
//
//   records_cost [--stages N,N,...] [--rounds N] [--steps N] [--first-layout]
//                [--pin-to S,P] [--game PATH]

#include <sqlite3.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "InstructionCount.h"
#include "ProcessFigures.h"
#include "RecordBook.h"
#include "ScreenWatch.h"
#include "XServer.h"

namespace fs = std::filesystem;
using bench::nowNs;
using platform::RecordBook;

namespace {

constexpr int kWindowWidth = 900;  // the records window's own size
constexpr int kWindowHeight = 640;
constexpr double kFrameMs = 1000.0 / 60;
constexpr std::int64_t kQuietNs = 50'000'000;
// Where callgrind dumps a part of an opening's profile: before each request
// to map a window, and after each frame Qt flushes.
constexpr char kMapTrigger[] = "--dump-before=xcb_map_window";
constexpr char kFrameTrigger[] = "--dump-after=QWidgetRepaintManager::paintAndFlush*";

// A part dumped after a frame: callgrind names the function that matched.
bool isFrame(const bench::DumpedPart& part) { return part.trigger.rfind("--dump-after=", 0) == 0; }
constexpr int kLevels = 42;

struct Options {
  std::vector<long> stages = {0, 1'000, 100'000, 1'000'000};
  int rounds = 5;
  int steps = 40;
  bool firstLayout = false;  // leave the files at layout version 1
  bool callgrind = false;    // count one opening's instructions too
  int serverCpu = -1;
  int programCpu = -1;
  std::string game = BRELLIK_GAME;
};

[[noreturn]] void refuse(const std::string& why) {
  std::fprintf(stderr, "records_cost: %s\n", why.c_str());
  std::exit(2);
}

std::vector<long> numbersIn(const char* list) {
  std::vector<long> numbers;
  std::stringstream text(list);
  for (std::string item; std::getline(text, item, ',');) numbers.push_back(std::atol(item.c_str()));
  return numbers;
}

Options parse(int argc, char** argv) {
  Options options;
  const std::map<std::string, std::function<void(const char*)>> takesValue = {
      {"--stages", [&](const char* v) { options.stages = numbersIn(v); }},
      {"--rounds", [&](const char* v) { options.rounds = std::max(1, std::atoi(v)); }},
      {"--steps", [&](const char* v) { options.steps = std::clamp(std::atoi(v), 1, 100); }},
      // The game starts in a scratch folder, where a relative path finds nothing.
      {"--game", [&](const char* v) { options.game = fs::absolute(v).string(); }},
      {"--pin-to",
       [&](const char* v) {
         if (std::sscanf(v, "%d,%d", &options.serverCpu, &options.programCpu) != 2)
           refuse("--pin-to wants two core numbers, as in 1,2");
       }},
  };
  for (int i = 1; i < argc; ++i) {
    const auto found = takesValue.find(argv[i]);
    if (found != takesValue.end() && i + 1 < argc)
      found->second(argv[++i]);
    else if (std::strcmp(argv[i], "--first-layout") == 0)
      options.firstLayout = true;
    else if (std::strcmp(argv[i], "--callgrind") == 0)
      options.callgrind = true;
    else
      refuse(std::string("unknown argument ") + argv[i]);
  }
  return options;
}

class Statement {
 public:
  Statement(sqlite3* handle, const char* sql) {
    if (sqlite3_prepare_v2(handle, sql, -1, &statement_, nullptr) != SQLITE_OK)
      refuse(sqlite3_errmsg(handle));
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return statement_; }
  void step() const {
    if (sqlite3_step(statement_) != SQLITE_DONE)
      refuse(sqlite3_errmsg(sqlite3_db_handle(statement_)));
    sqlite3_reset(statement_);
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

void exec(sqlite3* handle, const char* sql) {
  if (sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
    refuse(sqlite3_errmsg(handle));
}

std::string utcText(std::int64_t seconds) {
  const std::time_t time = seconds;
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

// Stages of every level in turn, a minute each, with misses against three letters.
void addStages(sqlite3* handle, long count) {
  const Statement stage(handle,
                        "INSERT INTO stage (started_utc, level_index, speed, text_no,"
                        " seconds_played, letters_typed, misses, outcome, letters_per_minute)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
  const Statement miss(handle,
                       "INSERT INTO stage_miss (stage_id, letter, misses) VALUES (?, ?, ?)");
  for (long n = 0; n < count; ++n) {
    const std::string started = utcText(1767225600 + n * 90);
    const int typed = 60 + static_cast<int>(n * 37 % 180);
    sqlite3_bind_text(stage.get(), 1, started.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(stage.get(), 2, static_cast<int>(n % kLevels));
    sqlite3_bind_int(stage.get(), 3, 5 + static_cast<int>(n % 12));
    sqlite3_bind_int(stage.get(), 4, 1 + static_cast<int>(n % 57));
    sqlite3_bind_int(stage.get(), 5, 60);
    sqlite3_bind_int(stage.get(), 6, typed);
    sqlite3_bind_int(stage.get(), 7, static_cast<int>(n % 9));
    sqlite3_bind_text(stage.get(), 8, n % 3 == 0 ? "time_up" : "lost", -1, SQLITE_STATIC);
    sqlite3_bind_double(stage.get(), 9, typed);
    stage.step();
    const sqlite3_int64 id = sqlite3_last_insert_rowid(handle);
    for (int k = 0; k < 3; ++k) {
      sqlite3_bind_int64(miss.get(), 1, id);
      sqlite3_bind_int(miss.get(), 2, 'a' + static_cast<int>((n + 7 * k) % 26));
      sqlite3_bind_int(miss.get(), 3, 1 + k);
      miss.step();
    }
  }
}

// The game lays the file out; its rows go in through SQLite in one
// transaction, into the first layout's tables; then, unless the first
// layout is wanted, the game brings it up to date as it would a file of an
// earlier version. Returns the milliseconds that took.
double makeRecords(const fs::path& file, long count, bool firstLayout) {
  if (count == 0) return 0;
  if (RecordBook::open(file).trouble) refuse("the game cannot lay out " + file.string());
  sqlite3* handle = nullptr;
  if (sqlite3_open(file.c_str(), &handle) != SQLITE_OK) refuse("cannot open " + file.string());
  exec(handle, "BEGIN");
  exec(handle, "DROP TABLE level_total");
  exec(handle, "DROP TABLE letter_total");
  exec(handle, "PRAGMA user_version = 1");
  addStages(handle, count);
  exec(handle, "COMMIT");
  sqlite3_close(handle);
  if (firstLayout) return 0;
  const std::int64_t startNs = nowNs();
  const RecordBook::Opened opened = RecordBook::open(file);
  const double ms = static_cast<double>(nowNs() - startNs) / 1e6;
  if (opened.trouble)
    refuse("the game did not bring " + std::to_string(count) +
           " stages up to date: " + opened.trouble->detail);
  return ms;
}

struct Figures {
  long stages = 0;
  double makeS = 0;
  double upToDateMs = 0;
  std::vector<double> mappedMs;
  std::vector<double> drawnMs;
  std::vector<double> drawnCpuMs;  // the game's CPU by the time its first frame is seen
  double resizeMs = 0;             // CPU a step
  int resizesUndrawn = 0;
  // Instructions, in millions, of one opening under callgrind.
  std::optional<double> mappedMillions;
  std::optional<double> drawnMillions;
};

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

class Bench {
 public:
  explicit Bench(const Options& options)
      : options_(options), server_(options.serverCpu), watch_(server_.display()) {
    std::string pattern = (fs::temp_directory_path() / "records_cost.XXXXXX").string();
    if (!mkdtemp(pattern.data())) refuse("mkdtemp");
    root_ = pattern;
    fs::create_directory(root_ / "Text");
    fs::create_directory(runtime());
    fs::permissions(runtime(), fs::perms::owner_all);
  }
  ~Bench() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  Bench(const Bench&) = delete;
  Bench& operator=(const Bench&) = delete;

  Figures measure(long stages) {
    Figures figures;
    figures.stages = stages;
    const fs::path file = root_ / "Text" / "records.sqlite";
    std::error_code ignored;
    fs::remove(file, ignored);
    const std::int64_t madeFrom = nowNs();
    figures.upToDateMs = makeRecords(file, stages, options_.firstLayout);
    figures.makeS = static_cast<double>(nowNs() - madeFrom) / 1e9;
    // An opening that counts for nothing first, so that the first size does
    // not pay alone for the game's own files coming into the page cache.
    Figures warmUp;
    open(warmUp, false);
    for (int round = 0; round < options_.rounds; ++round)
      open(figures, round + 1 == options_.rounds);
    if (options_.callgrind) count(figures);
    return figures;
  }

 private:
  fs::path runtime() const { return root_ / "runtime"; }

  // The last round also resizes the window, step by step, a little smaller each time.
  void open(Figures& figures, bool resize) {
    const std::int64_t startNs = nowNs();
    const pid_t pid = bench::spawn({{options_.game, "--records"},
                                    root_.string(),
                                    {"DISPLAY=" + server_.display(), "QT_QPA_PLATFORM=xcb",
                                     "XDG_RUNTIME_DIR=" + runtime().string()},
                                    options_.programCpu});
    const auto window = watch_.waitForWindow(pid, startNs + 60'000'000'000);
    if (!window) {
      bench::terminate(pid);
      refuse("the records window did not show");
    }
    figures.mappedMs.push_back(static_cast<double>(window->mappedNs - startNs) / 1e6);
    figures.drawnMs.push_back(static_cast<double>(window->firstFrameNs - startNs) / 1e6);
    figures.drawnCpuMs.push_back(static_cast<double>(bench::cpuNs(pid)) / 1e6);
    if (resize) {
      watch_.resizeAndWaitDrawn(window->window, kWindowWidth, kWindowHeight, kQuietNs,
                                nowNs() + 5'000'000'000);
      const std::int64_t cpuFrom = bench::cpuNs(pid);
      for (int step = 1; step <= options_.steps; ++step) {
        if (!watch_.resizeAndWaitDrawn(window->window, kWindowWidth - 5 * step,
                                       kWindowHeight - 3 * step, kQuietNs, nowNs() + 5'000'000'000))
          ++figures.resizesUndrawn;
      }
      figures.resizeMs = static_cast<double>(bench::cpuNs(pid) - cpuFrom) / 1e6 / options_.steps;
    }
    bench::terminate(pid);
  }

  // One opening under callgrind, which dumps a part of its profile before
  // each request to map a window and after each frame Qt flushes: the
  // instructions of the parts up to the map and up to the first frame are
  // what the opening ran until then, on a machine however loaded.
  void count(Figures& figures) {
    const fs::path profiles = root_ / "callgrind";
    std::error_code ignored;
    fs::remove_all(profiles, ignored);
    fs::create_directory(profiles);
    const fs::path output = profiles / "opening";
    const pid_t pid =
        bench::spawn({{"valgrind", "--tool=callgrind", kMapTrigger, kFrameTrigger,
                       "--callgrind-out-file=" + output.string(), options_.game, "--records"},
                      root_.string(),
                      {"DISPLAY=" + server_.display(), "QT_QPA_PLATFORM=xcb",
                       "XDG_RUNTIME_DIR=" + runtime().string()},
                      options_.programCpu});
    const std::int64_t deadline = nowNs() + 300'000'000'000;
    std::vector<bench::DumpedPart> parts;
    while (nowNs() < deadline && !bench::hasEnded(pid)) {
      parts = bench::dumpedParts(output);
      if (std::any_of(parts.begin(), parts.end(), isFrame)) break;
      const timespec pause{0, 50'000'000};
      nanosleep(&pause, nullptr);
    }
    bench::terminate(pid);
    double millions = 0;
    for (const bench::DumpedPart& part : parts) {
      millions += static_cast<double>(part.instructions) / 1e6;
      if (part.trigger == kMapTrigger) figures.mappedMillions = millions;
      if (isFrame(part)) {
        figures.drawnMillions = millions;
        break;
      }
    }
  }

  Options options_;
  bench::XServer server_;
  bench::ScreenWatch watch_;
  fs::path root_;
};

// One figure against the same figure of a line before: "mapped ÷ drawn ÷".
std::string ratios(const Figures& figures, const Figures* against) {
  if (against == nullptr) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f %.2f",
                median(figures.mappedMs) / median(against->mappedMs),
                median(figures.drawnMs) / median(against->drawnMs));
  return text;
}

std::string countRatio(const std::optional<double>& count, const std::optional<double>& against) {
  if (!count || !against) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", *count / *against);
  return text;
}

std::string millions(const std::optional<double>& count) {
  if (!count) return "none";
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", *count);
  return text;
}

void printCounts(const std::vector<Figures>& all) {
  std::printf("\n%10s %12s %12s %18s %18s\n", "stages", "mapped, M", "drawn, M", "÷ first (m, d)",
              "÷ second (m, d)");
  for (const Figures& figures : all) {
    const auto against = [&figures](const Figures* other) {
      if (other == nullptr) return std::string("-");
      return countRatio(figures.mappedMillions, other->mappedMillions) + " " +
             countRatio(figures.drawnMillions, other->drawnMillions);
    };
    std::printf("%10ld %12s %12s %18s %18s\n", figures.stages,
                millions(figures.mappedMillions).c_str(), millions(figures.drawnMillions).c_str(),
                against(all.empty() ? nullptr : &all[0]).c_str(),
                against(all.size() < 2 ? nullptr : &all[1]).c_str());
  }
  std::printf(
      "\nmapped, drawn: instructions of one opening under callgrind, in millions, until it asked\n"
      "for its window to be mapped and until its first frame was flushed, the same however\n"
      "loaded the machine is.\n");
}

void print(const std::vector<Figures>& all, const Options& options) {
  const Figures* const first = all.empty() ? nullptr : &all[0];
  const Figures* const second = all.size() < 2 ? nullptr : &all[1];
  std::printf("\n%10s %8s %10s %10s %10s %8s %10s %10s %11s %8s\n", "stages", "made, s",
              "layout, ms", "mapped, ms", "drawn, ms", "CPU, ms", "÷ first", "÷ second",
              "resize, ms", "÷ frame");
  for (const Figures& figures : all) {
    std::printf("%10ld %8.1f %10.0f %10.1f %10.1f %8.1f %10s %10s %11.2f %8.2f", figures.stages,
                figures.makeS, figures.upToDateMs, median(figures.mappedMs),
                median(figures.drawnMs), median(figures.drawnCpuMs), ratios(figures, first).c_str(),
                ratios(figures, second).c_str(), figures.resizeMs, figures.resizeMs / kFrameMs);
    if (figures.resizesUndrawn > 0)
      std::printf("  (%d steps drew nothing)", figures.resizesUndrawn);
    std::printf("\n");
  }
  std::printf(
      "\nmapped, drawn: start of `brellik --records` to its window mapped and first drawn, the\n"
      "median of %d openings after one that counts for nothing; CPU: the game's by its first\n"
      "frame, steadier than the times where other work shares the machine; ÷ first, ÷ second:\n"
      "mapped and drawn against the first and the second line's (the window with no records is a\n"
      "single line, so the second is the fairer yardstick). resize: the game's CPU for one step\n"
      "of %d (5 × 3 pixels smaller each) until it has drawn; ÷ frame: against %.1f ms. layout:\n"
      "bringing the file from layout version 1 up to date.\n",
      options.rounds, options.steps, kFrameMs);
  if (options.callgrind) printCounts(all);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  Options options = parse(argc, argv);
  if (options.callgrind && !bench::callgrindInstalled()) {
    std::printf("records_cost: valgrind's callgrind is not installed: nothing is counted\n");
    options.callgrind = false;
  }
  Bench bench(options);
  std::printf("records_cost: game %s, %s layout, %d openings a size, %d resize steps",
              options.game.c_str(), options.firstLayout ? "first" : "current", options.rounds,
              options.steps);
  if (options.serverCpu >= 0)
    std::printf(", X server on core %d, game on core %d", options.serverCpu, options.programCpu);
  std::printf("\n");
  std::vector<Figures> all;
  for (const long stages : options.stages) {
    all.push_back(bench.measure(stages));
    std::fprintf(stderr, "  %ld stages: drawn in %.1f ms, resize step %.2f ms\n", stages,
                 median(all.back().drawnMs), all.back().resizeMs);
  }
  print(all, options);
  return 0;
}
