// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// What a stage costs the machine, against the plainest Qt program doing the
// same visible work. It starts its own X server, plays the game there with a
// typist that sends real key events, and alternates each round with the floor
// program; then prints CPU of the program and of the X server, screen updates,
// start-up time and memory. With --wayland it plays each round on that X
// server and on a weston inside it instead, and prints the two side by side;
// with --callgrind it also plays once more under callgrind, after a few
// seconds of warming up, and counts the instructions over the same seconds of
// play: the game's against the floor's on X, the game's a motion step on X
// and on Wayland, which a busy machine does not blur. It measures; it never
// judges.
//
//   play_cost [--seconds N] [--rounds N] [--settle N] [--pin | --pin-to S,P] [--start-only]
//             [--wayland] [--callgrind [--warm N] [--counts-to FOLDER]] [--game PATH]
//             [--floor PATH] [--data FOLDER]

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "InstructionCount.h"
#include "ProcessFigures.h"
#include "ScreenWatch.h"
#include "Weston.h"
#include "XServer.h"

namespace fs = std::filesystem;
using bench::nowNs;
using bench::ScreenWatch;

namespace {

constexpr int kPracticeTexts = 57;
constexpr const char* kKnownText = "Text20.txt";
constexpr int kGameWidth = 656;
constexpr int kGameHeight = 291;
constexpr unsigned long kFieldColor = 0x008080;
// The message that ends a lost stage runs until the round is over: not play.
constexpr const char* kStageEndMessage = "platform::ShowMessage*";
// The motion steps, the game's and the floor's, each 50 times a second at full pace.
constexpr const char* kGameStep = "TForm1::Timer1Timer(";
constexpr const char* kFloorStep = "::step(QLabel&";
constexpr double kStepsPerSecond = 50;
// Valgrind runs the game some fifty times slower: its start takes that much longer.
constexpr std::int64_t kStartNs = 20'000'000'000, kStartUnderCallgrindNs = 300'000'000'000;

struct Options {
  int seconds = 20;
  int rounds = 3;
  int settleSeconds = 5;
  int serverCpu = -1;  // -1: wherever the kernel puts it
  int programCpu = -1;
  bool startOnly = false;
  bool wayland = false;
  bool callgrind = false;
  int warmSeconds = 3;   // of play in a counted round before the count begins
  std::string countsTo;  // where callgrind's files stay; empty: thrown away with the run
  std::string game = BRELLIK_GAME;
  std::string floor = BRELLIK_FLOOR;
  std::string data = BRELLIK_DATA;
};

// "S,P": the X server on core S, the measured program on core P.
void pinTo(Options& options, const char* cores) {
  if (std::sscanf(cores, "%d,%d", &options.serverCpu, &options.programCpu) != 2 ||
      options.serverCpu < 0 || options.programCpu < 0) {
    std::fprintf(stderr, "play_cost: --pin-to wants two core numbers, as in 1,2\n");
    std::exit(2);
  }
}

Options parse(int argc, char** argv) {
  Options options;
  const std::map<std::string, std::function<void(const char*)>> takesValue = {
      {"--seconds", [&](const char* v) { options.seconds = std::max(1, std::atoi(v)); }},
      {"--rounds", [&](const char* v) { options.rounds = std::max(1, std::atoi(v)); }},
      {"--settle", [&](const char* v) { options.settleSeconds = std::max(1, std::atoi(v)); }},
      {"--warm", [&](const char* v) { options.warmSeconds = std::max(0, std::atoi(v)); }},
      {"--counts-to", [&](const char* v) { options.countsTo = v; }},
      {"--game", [&](const char* v) { options.game = v; }},
      {"--floor", [&](const char* v) { options.floor = v; }},
      {"--data", [&](const char* v) { options.data = v; }},
      {"--pin-to", [&](const char* v) { pinTo(options, v); }},
  };
  for (int i = 1; i < argc; ++i) {
    const auto found = takesValue.find(argv[i]);
    if (found != takesValue.end() && i + 1 < argc) {
      found->second(argv[++i]);
    } else if (std::strcmp(argv[i], "--pin") == 0) {
      pinTo(options, "1,2");
    } else if (std::strcmp(argv[i], "--start-only") == 0) {
      options.startOnly = true;
    } else if (std::strcmp(argv[i], "--wayland") == 0) {
      options.wayland = true;
    } else if (std::strcmp(argv[i], "--callgrind") == 0) {
      options.callgrind = true;
    } else {
      std::fprintf(stderr, "play_cost: unknown argument %s\n", argv[i]);
      std::exit(2);
    }
  }
  return options;
}

// A data folder where every practice text is the one the typist knows, so it
// can type whichever the game draws without looking inside the game.
class RunFolder {
 public:
  explicit RunFolder(const fs::path& data) {
    std::string pattern = (fs::temp_directory_path() / "play_cost.XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    root_ = pattern;
    const fs::path text = root_ / "Text";
    fs::create_directory(text);
    for (const char* sound : {"pon.wav", "Clear.wav"})
      fs::copy_file(data / "Text" / sound, text / sound);
    for (int n = 1; n <= kPracticeTexts; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "Text%02d.txt", n);
      fs::copy_file(data / "Text" / kKnownText, text / name);
    }
    fs::create_directory(runtime());
    fs::permissions(runtime(), fs::perms::owner_all);
    std::ifstream in(data / "Text" / kKnownText);
    std::getline(in, known_, '\0');
  }
  ~RunFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  void chooseLevel(int levelIndex, int speed) const {
    std::ofstream(root_ / "Text" / "datafile.dat") << levelIndex << ' ' << speed;
  }
  const fs::path& root() const { return root_; }
  fs::path runtime() const { return root_ / "runtime"; }
  const std::string& knownText() const { return known_; }

 private:
  fs::path root_;
  std::string known_;
};

struct Figures {
  double mappedMs = 0, firstFrameMs = 0, rssMb = 0, pssMb = 0, libraries = 0;
  double programCpu = 0, serverCpu = 0, updatesPerSecond = 0, pixelsPerUpdate = 0;
  double looksPerSecond = 0, keys = 0, unconfirmed = 0, endedEarly = 0;
  double westonCpu = 0;
  double playSeconds = 0;
  double steps = 0, instructions = 0;  // under callgrind, instructions in millions
  double instructionsPerSecond = 0, instructionsPerStep = 0, atFullPace = 0;
  double instructionsPerUpdate = 0;
};

struct Program {
  const char* name;
  std::vector<std::string> argv;
  bench::ScreenWatch::Field field;
  bool plays;                    // a stage to start and a typist at the keys
  std::int64_t lookEveryNs = 0;  // or only when the screen changed
  bool onWayland = false;        // a client of weston rather than of the X server
  bool underCallgrind = false;
  const char* step = kGameStep;  // the function whose calls callgrind counts as steps
};

// Under callgrind the game goes on making its window well after the first
// frame: it has settled once it takes less than half a core.
void waitUntilIdle(pid_t pid, std::int64_t deadlineNs) {
  constexpr std::int64_t kSpanNs = 500'000'000;
  for (std::int64_t cpu = bench::cpuNs(pid); nowNs() < deadlineNs;) {
    usleep(kSpanNs / 1000);
    const std::int64_t now = bench::cpuNs(pid);
    if (now - cpu < kSpanNs / 2) return;
    cpu = now;
  }
}

class Bench {
 public:
  explicit Bench(const Options& options)
      : options_(options),
        server_(options.serverCpu),
        watch_(server_.display()),
        folder_(options.data),
        counter_(options.countsTo.empty() ? folder_.root() : fs::path(options.countsTo),
                 {kStageEndMessage}) {
    if (options.wayland) weston_.emplace(server_.display(), folder_.runtime(), options.serverCpu);
  }

  Figures run(const Program& program) {
    const std::int64_t startNs = nowNs();
    const std::vector<std::string> argv =
        program.underCallgrind ? counter_.wrap(program.name, program.argv) : program.argv;
    std::vector<std::string> environment = {"DISPLAY=" + server_.display(),
                                            "XDG_RUNTIME_DIR=" + folder_.runtime().string()};
    if (program.onWayland) {
      environment.push_back("QT_QPA_PLATFORM=wayland");
      environment.push_back(weston_->socketVariable());
    } else {
      environment.push_back("QT_QPA_PLATFORM=xcb");
    }
    const pid_t pid =
        bench::spawn({argv, folder_.root().string(), environment, options_.programCpu});
    Figures figures;
    ScreenWatch::Field field = program.field;
    const std::int64_t deadline =
        startNs + (program.underCallgrind ? kStartUnderCallgrindNs : kStartNs);
    const auto window = program.onWayland
                            ? watch_.waitForField(weston_->window(), kFieldColor, field, deadline)
                            : watch_.waitForWindow(pid, deadline);
    if (!window) {
      std::fprintf(stderr, "play_cost: %s showed no window\n", program.name);
      bench::terminate(pid);
      return figures;
    }
    figures.mappedMs = static_cast<double>(window->mappedNs - startNs) / 1e6;
    figures.firstFrameMs = static_cast<double>(window->firstFrameNs - startNs) / 1e6;
    watch_.watch(
        pid, window->window, field, nullptr,
        std::max<std::int64_t>(nowNs(), startNs + options_.settleSeconds * 1'000'000'000LL));
    if (program.underCallgrind) waitUntilIdle(pid, deadline);
    const bench::Memory memory = bench::memoryOf(pid);
    figures.rssMb = memory.rssMb;
    figures.pssMb = memory.pssMb;
    figures.libraries = static_cast<double>(bench::librariesOf(pid).size());
    if (options_.startOnly) {
      bench::terminate(pid);
      return figures;
    }
    // The window may have moved its contents since, as when it put on its decorations.
    if (program.onWayland) watch_.findField(window->window, kFieldColor, field);
    if (program.plays) watch_.pressReturn(window->window);
    std::int64_t fromNs = nowNs();
    const pid_t weston = weston_ ? weston_->pid() : -1;
    std::int64_t programFrom = bench::cpuNs(pid), serverFrom = bench::cpuNs(server_.pid()),
                 westonFrom = weston_ ? bench::cpuNs(weston) : 0;
    // A counted round counts from its mark on: by then the first key has
    // loaded the keyboard's tables and the first letters have been drawn.
    bench::ScreenWatch::Play before;
    const bench::ScreenWatch::Mark mark{
        fromNs + options_.warmSeconds * 1'000'000'000LL, [&](const bench::ScreenWatch::Play& seen) {
          if (!counter_.start(pid)) {
            std::fprintf(stderr, "play_cost: callgrind did not start counting %s\n", program.name);
          }
          before = seen;
          fromNs = nowNs();
          programFrom = bench::cpuNs(pid);
          serverFrom = bench::cpuNs(server_.pid());
          westonFrom = weston_ ? bench::cpuNs(weston) : 0;
        }};
    const bool counted = program.underCallgrind;
    auto play =
        watch_.watch(pid, window->window, field, program.plays ? &folder_.knownText() : nullptr,
                     (counted ? mark.atNs : fromNs) + options_.seconds * 1'000'000'000LL,
                     program.lookEveryNs, counted ? &mark : nullptr);
    play.updates -= before.updates;
    play.pixels -= before.pixels;
    play.looks -= before.looks;
    play.keys -= before.keys;
    play.unconfirmed -= before.unconfirmed;
    if (counted) {
      const auto instructions = counter_.sinceStart(pid, program.step);
      if (!instructions) std::fprintf(stderr, "play_cost: no count for %s\n", program.name);
      figures.instructions =
          static_cast<double>(instructions ? instructions->instructions : 0) / 1e6;
      figures.steps = static_cast<double>(instructions ? instructions->steps : 0);
    }
    const double spanNs = static_cast<double>(nowNs() - fromNs);
    figures.programCpu = static_cast<double>(bench::cpuNs(pid) - programFrom) / spanNs * 100;
    figures.serverCpu =
        static_cast<double>(bench::cpuNs(server_.pid()) - serverFrom) / spanNs * 100;
    if (weston_) {
      figures.westonCpu = static_cast<double>(bench::cpuNs(weston) - westonFrom) / spanNs * 100;
    }
    bench::terminate(pid);
    figures.playSeconds = spanNs / 1e9;
    figures.updatesPerSecond = static_cast<double>(play.updates) / (spanNs / 1e9);
    figures.pixelsPerUpdate =
        play.updates ? static_cast<double>(play.pixels) / static_cast<double>(play.updates) : 0;
    figures.looksPerSecond = static_cast<double>(play.looks) / (spanNs / 1e9);
    figures.keys = play.keys;
    figures.unconfirmed = play.unconfirmed;
    figures.endedEarly = play.otherWindow ? 1 : 0;
    return figures;
  }

  RunFolder& folder() { return folder_; }
  const Options& options() const { return options_; }

 private:
  Options options_;
  bench::XServer server_;
  bench::ScreenWatch watch_;
  RunFolder folder_;
  std::optional<bench::Weston> weston_;
  bench::InstructionCount counter_;
};

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

using Rounds = std::vector<Figures>;

double medianOf(const Rounds& rounds, double Figures::*field) {
  std::vector<double> values;
  for (const Figures& figures : rounds) values.push_back(figures.*field);
  return median(values);
}

void printRow(const char* label, const Rounds& left, const Rounds& right, double Figures::*field,
              const char* format) {
  const double a = medianOf(left, field), b = medianOf(right, field);
  std::printf("  %-34s", label);
  std::printf(format, a);
  std::printf(format, b);
  if (b > 0)
    std::printf("  %8.2f\n", a / b);
  else
    std::printf("  %8s\n", "-");
}

void printPerUpdate(const char* label, const Rounds& left, const Rounds& right,
                    double Figures::*cpu) {
  const auto msPerUpdate = [cpu](const Rounds& rounds) {
    const double updates = medianOf(rounds, &Figures::updatesPerSecond);
    return updates > 0 ? medianOf(rounds, cpu) * 10 / updates : 0.0;
  };
  const double a = msPerUpdate(left), b = msPerUpdate(right);
  std::printf("  %-34s%10.3f%10.3f  %8.2f\n", label, a, b, b > 0 ? a / b : 0.0);
}

void printPlay(const char* title, const Rounds& game, const Rounds& floor, const Rounds& bare) {
  std::printf("\n%s (median of %zu rounds)\n", title, game.size());
  std::printf("  %-34s%10s%10s  %8s\n", "", "game", "floor", "ratio");
  printRow("program CPU, % of one core", game, floor, &Figures::programCpu, "%10.2f");
  printRow("X server CPU, %", game, floor, &Figures::serverCpu, "%10.2f");
  // The bare window's rounds read the field at a steady rate on a still
  // screen: what the X server spends on the typist's eyes alone.
  const double bareLooks = medianOf(bare, &Figures::looksPerSecond);
  const double perLook = bareLooks > 0 ? medianOf(bare, &Figures::serverCpu) / bareLooks : 0;
  Rounds gameNet = game, floorNet = floor;
  for (Figures& figures : gameNet) figures.serverCpu -= figures.looksPerSecond * perLook;
  for (Figures& figures : floorNet) figures.serverCpu -= figures.looksPerSecond * perLook;
  printRow("X server CPU net of observer, %", gameNet, floorNet, &Figures::serverCpu, "%10.2f");
  printRow("screen updates per second", game, floor, &Figures::updatesPerSecond, "%10.1f");
  printRow("typist's looks per second", game, floor, &Figures::looksPerSecond, "%10.1f");
  printRow("pixels per update", game, floor, &Figures::pixelsPerUpdate, "%10.0f");
  printPerUpdate("program CPU per update, ms", game, floor, &Figures::programCpu);
  printPerUpdate("X server CPU per update, ms", game, floor, &Figures::serverCpu);
  const auto total = [&game](double Figures::*field) {
    double sum = 0;
    for (const Figures& figures : game) sum += figures.*field;
    return sum;
  };
  std::printf("  keys typed %.0f a round; over all rounds %.0f unconfirmed, %.0f stages lost\n",
              medianOf(game, &Figures::keys), total(&Figures::unconfirmed),
              total(&Figures::endedEarly));
}

void printStart(const Rounds& game, const Rounds& bare, int settleSeconds) {
  std::printf("\nstart-up (median of %zu starts of the game, %zu of a bare %dx%d Qt window)\n",
              game.size(), bare.size(), kGameWidth, kGameHeight);
  std::printf("  %-34s%10s%10s  %8s\n", "", "game", "bare", "ratio");
  printRow("start to mapped window, ms", game, bare, &Figures::mappedMs, "%10.1f");
  printRow("start to first drawn frame, ms", game, bare, &Figures::firstFrameMs, "%10.1f");
  char label[64];
  std::snprintf(label, sizeof label, "resident memory at %d s, MB", settleSeconds);
  printRow(label, game, bare, &Figures::rssMb, "%10.1f");
  std::snprintf(label, sizeof label, "proportional memory at %d s, MB", settleSeconds);
  printRow(label, game, bare, &Figures::pssMb, "%10.1f");
  printRow("shared libraries mapped", game, bare, &Figures::libraries, "%10.0f");
  std::printf("  X server CPU for the typist reading a still window %.0f times a second: %.2f %%\n",
              medianOf(bare, &Figures::looksPerSecond), medianOf(bare, &Figures::serverCpu));
}

// Each program's count over the seconds it played after warming up (fewer
// where a lost stage ended the round). Under the simulator a program may fall
// behind its timers, so the seconds, steps and screen updates counted say
// whether the two columns played alike.
void printCounted(Rounds left, Rounds right, const char* leftName, const char* rightName) {
  for (Rounds* rounds : {&left, &right}) {
    for (Figures& figures : *rounds) {
      const auto per = [&figures](double units) {
        return units > 0 ? figures.instructions / units : 0.0;
      };
      figures.instructionsPerSecond = per(figures.playSeconds);
      figures.instructionsPerStep = per(figures.steps);
      figures.atFullPace = figures.instructionsPerStep * kStepsPerSecond;
      figures.instructionsPerUpdate = per(figures.updatesPerSecond * figures.playSeconds) * 1e3;
    }
  }
  std::printf("  under callgrind, one round each%38s%10s  %8s\n", leftName, rightName, "ratio");
  printRow("seconds of play counted", left, right, &Figures::playSeconds, "%10.1f");
  printRow("instructions, millions", left, right, &Figures::instructions, "%10.1f");
  printRow("instructions a second, millions", left, right, &Figures::instructionsPerSecond,
           "%10.2f");
  printRow("motion steps", left, right, &Figures::steps, "%10.0f");
  printRow("instructions a step, millions", left, right, &Figures::instructionsPerStep, "%10.3f");
  printRow("  a second at full pace, millions", left, right, &Figures::atFullPace, "%10.2f");
  printRow("instructions an update, thousands", left, right, &Figures::instructionsPerUpdate,
           "%10.1f");
  printRow("screen updates per second", left, right, &Figures::updatesPerSecond, "%10.1f");
  // Near a whole core the simulator, not the program, sets the pace.
  printRow("CPU under callgrind, % of one core", left, right, &Figures::programCpu, "%10.1f");
  printRow("keys typed", left, right, &Figures::keys, "%10.0f");
  printRow("keys unconfirmed", left, right, &Figures::unconfirmed, "%10.0f");
  printRow("stages lost", left, right, &Figures::endedEarly, "%10.0f");
}

struct Stage {
  const char* title;
  int levelIndex;
  int speed;
};

void printOnBoth(const char* title, const Rounds& wayland, const Rounds& x, const Rounds& counted) {
  std::printf("\n%s (median of %zu rounds)\n", title, wayland.size());
  std::printf("  %-34s%10s%10s  %8s\n", "", "Wayland", "X", "ratio");
  printRow("game CPU, % of one core", wayland, x, &Figures::programCpu, "%10.2f");
  printRow("weston CPU, %", wayland, x, &Figures::westonCpu, "%10.2f");
  printRow("X server CPU, %", wayland, x, &Figures::serverCpu, "%10.2f");
  printRow("screen updates per second", wayland, x, &Figures::updatesPerSecond, "%10.1f");
  printRow("pixels per update", wayland, x, &Figures::pixelsPerUpdate, "%10.0f");
  printRow("keys typed a round", wayland, x, &Figures::keys, "%10.0f");
  printRow("keys unconfirmed a round", wayland, x, &Figures::unconfirmed, "%10.0f");
  if (counted.size() == 2) printCounted({counted[0]}, {counted[1]}, "Wayland", "X");
}

// Each round plays on X and on weston, in turns of which goes first.
void playOnBoth(Bench& bench, const Options& options, const Stage& stage) {
  Program x{"game on X", {options.game}, {8, 56, 641}, true};
  Program wayland = x;
  wayland.name = "game on Wayland";
  wayland.onWayland = true;
  Rounds xs, waylands, counted;
  for (int round = 0; round < options.rounds; ++round) {
    bench.folder().chooseLevel(stage.levelIndex, stage.speed);
    const bool xFirst = round % 2 == 0;
    if (!xFirst) waylands.push_back(bench.run(wayland));
    xs.push_back(bench.run(x));
    if (xFirst) waylands.push_back(bench.run(wayland));
    std::fprintf(stderr, "  %s round %d: on Wayland %.2f %%, on X %.2f %%\n", stage.title,
                 round + 1, waylands.back().programCpu, xs.back().programCpu);
  }
  if (options.callgrind) {
    for (Program* program : {&wayland, &x}) {
      program->underCallgrind = true;
      counted.push_back(bench.run(*program));
    }
  }
  printOnBoth(stage.title, waylands, xs, counted);
}

}  // namespace

int main(int argc, char** argv) {
  Options options = parse(argc, argv);
  if (options.callgrind && !bench::callgrindInstalled()) {
    std::printf("play_cost: valgrind's callgrind is not installed; no instructions counted\n");
    options.callgrind = false;
  }
  Bench bench(options);
  const Program bare{
      "bare window",
      {options.floor, "--bare", std::to_string(kGameWidth), std::to_string(kGameHeight)},
      {},
      false,
      20'000'000};
  const Stage stages[] = {{"level 0, speed 5", 1, 5}, {"level -1, speed 100", 0, 100}};
  std::printf("play_cost: %d s of play a round, %d rounds, game %s", options.seconds,
              options.rounds, options.game.c_str());
  if (options.serverCpu >= 0) {
    std::printf(", X server on core %d, program on core %d", options.serverCpu, options.programCpu);
  }
  std::printf("\n");
  if (options.wayland) {
    for (const Stage& stage : stages) playOnBoth(bench, options, stage);
    return 0;
  }
  Rounds gameStarts, bareStarts;
  if (options.startOnly) {
    const Program game{"game", {options.game}, {8, 56, 641}, false};
    for (int round = 0; round < options.rounds; ++round) {
      gameStarts.push_back(bench.run(game));
      bareStarts.push_back(bench.run(bare));
    }
    printStart(gameStarts, bareStarts, options.settleSeconds);
    return 0;
  }
  for (const Stage& stage : stages) {
    const Program game{"game", {options.game}, {8, 56, 641}, true};
    const Program floor{
        "floor", {options.floor, "--field", std::to_string(stage.speed)}, {}, false};
    Rounds games, floors, bares;
    for (int round = 0; round < options.rounds; ++round) {
      bench.folder().chooseLevel(stage.levelIndex, stage.speed);
      const bool gameFirst = round % 2 == 0;
      if (!gameFirst) floors.push_back(bench.run(floor));
      games.push_back(bench.run(game));
      if (gameFirst) floors.push_back(bench.run(floor));
      bares.push_back(bench.run(bare));
      std::fprintf(stderr, "  %s round %d: game %.2f %% / X %.2f %%, floor %.2f %% / X %.2f %%\n",
                   stage.title, round + 1, games.back().programCpu, games.back().serverCpu,
                   floors.back().programCpu, floors.back().serverCpu);
    }
    printPlay(stage.title, games, floors, bares);
    if (options.callgrind) {
      Program countedGame = game, countedFloor = floor;
      countedGame.underCallgrind = countedFloor.underCallgrind = true;
      countedFloor.step = kFloorStep;
      bench.folder().chooseLevel(stage.levelIndex, stage.speed);
      const Rounds gameCounted{bench.run(countedGame)};
      printCounted(gameCounted, {bench.run(countedFloor)}, "game", "floor");
    }
    gameStarts.insert(gameStarts.end(), games.begin(), games.end());
    bareStarts.insert(bareStarts.end(), bares.begin(), bares.end());
  }
  printStart(gameStarts, bareStarts, options.settleSeconds);
  return 0;
}
