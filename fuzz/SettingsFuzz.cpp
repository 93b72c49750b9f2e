// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// Any bytes as the settings file, through the window's show and close: the
// level and speed shown follow from reading two "%d" (a first number outside
// 0..41 or unreadable gives level 1 at speed 5, an unreadable second speed 5,
// a level 1..40 its own speed); the close writes exactly "%d %d" of them; and
// what was written shows the same level and speed, and is written again
// byte for byte.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Convert.h"
#include "FuzzPlatform.h"
#include "Quorrel_Unit.h"
#include "StageRules.h"
#include "TextModel.h"
#include "WinDialog_Unit.h"

namespace {

constexpr const char* kSettings = "Text/datafile.dat";

struct Shown {
  int index;
  std::string speed;
};

Shown byTheRules(const std::string& file) {
  TextModel text(file);
  std::int32_t value = 0;
  Shown shown{2, "5"};
  if (text.scanInt(value) == 1 && value >= 0 && value <= 41) {
    shown.index = value;
    shown.speed = text.scanInt(value) == 1 ? std::to_string(value) : "5";
  }
  if (shown.index >= 2) shown.speed = std::to_string(LevelTable[shown.index - 2].speed);
  return shown;
}

// The handlers run as a show and a close run them, on a window made once:
// thousands of real shows and closes slow each one down in Qt's focus
// bookkeeping, which the game, showing its window once, never meets.
Shown showWindow() {
  Form1->FormShow(Form1);
  FUZZ_CHECK(TextStream == nullptr, "no stream stays open after the show");
  return {Form1->ComboBox1->itemIndex(), Form1->Edit1->text()};
}

void closeWindow() {
  platform::CloseAction action = platform::CloseAction::Hide;
  Form1->FormClose(Form1, action);
  FUZZ_CHECK(action == platform::CloseAction::Hide, "the close handler leaves the action");
  FUZZ_CHECK(TextStream == nullptr, "no stream stays open after the close");
}

std::string describe(const Shown& shown) {
  return "level index " + std::to_string(shown.index) + ", speed \"" + shown.speed + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzPlatform& platform = FuzzPlatform::get();
  if (!Form1) {
    platform::application().CreateForm(Form1);
    platform::application().CreateForm(Form2);
  }
  const std::string file(reinterpret_cast<const char*>(data), size);
  platform.write(kSettings, file);

  const Shown expected = byTheRules(file);
  const Shown first = showWindow();
  FUZZ_CHECK(first.index == expected.index && first.speed == expected.speed,
             "showed " + describe(first) + " where the rules give " + describe(expected));
  closeWindow();
  const std::string written = platform.read(kSettings);
  const std::string format =
      std::to_string(expected.index) + " " + std::to_string(platform::StrToInt(expected.speed));
  FUZZ_CHECK(written == format, "wrote \"" + written + "\" for " + describe(expected));

  const Shown again = showWindow();
  FUZZ_CHECK(again.index == first.index && again.speed == first.speed,
             "the saved settings show " + describe(again));
  closeWindow();
  FUZZ_CHECK(platform.read(kSettings) == written, "a second save changed the file");
  FUZZ_CHECK(platform.responder.shown().empty(), "a box was shown");
  platform.forget();
  return 0;
}
