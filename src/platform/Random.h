// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

namespace platform {

// Where the game's chance comes from: the C library's generator seeded with
// the time in the game, a script in the tests.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void seedWithTime() = 0;
  // A value 0 .. range - 1; range is above 0.
  virtual int next(int range) = 0;
};

// Seeds the application's generator with the current time in seconds.
void Randomize();

// The generator's next value modulo range.
int Random(int range);

}  // namespace platform
