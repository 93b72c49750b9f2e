// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "FieldLook.h"

namespace {

using bench::FieldLook;

// A row of the field with a black letter from `from` on, the rest teal.
std::vector<unsigned long> lettersFrom(int from) {
  std::vector<unsigned long> row(641, 0x008080);
  for (int x = from; x < from + 60 && x < 641; ++x) row[static_cast<std::size_t>(x)] = 0;
  return row;
}

struct Case {
  const char* what;
  FieldLook now;
  bool taken;
};

TEST(KeyTaken, JudgesTheKeyFromWhereTheMarkerStandsAndWhetherTheLettersMoved) {
  const FieldLook typed{541, 100, lettersFrom(560)};
  const Case cases[] = {
      {"marker gone: every letter placed so far is typed", {-1, 0, lettersFrom(560)}, true},
      {"marker further right: under the next letter", {601, 40, lettersFrom(560)}, true},
      {"marker carried left by a step, key not yet taken", {441, 100, lettersFrom(460)}, false},
      {"a frame that repeats the field", {541, 100, lettersFrom(560)}, false},
      {"the next letter came in and moved in one frame", {541, 100, lettersFrom(580)}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(bench::keyTaken(typed, c.now), c.taken) << c.what;
}

}  // namespace
