// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

namespace bench {

// What the typist reads of the field at one look: where the white marker
// under the target stands, and one row across the letters, whose picture
// tells whether anything in the field has changed since another look.
struct FieldLook {
  int markerLeft = -1;  // -1: no marker inside the field
  int markerWidth = 0;
  std::vector<unsigned long> letters;
};

// Whether the game has taken the key typed at the look `typed`, judged from
// the look `now`. The marker stands somewhere a motion step alone cannot have
// carried it (further right, or gone), or, where a screen shows the next
// letter only once it has come in and moved (a compositor's frame, or a slowed
// game that takes the key, places the next letter and moves them all before
// it draws), just where it stood under the old one: the letters' row then
// differs, as the letters have moved and the one typed has turned red, while
// a frame that only repeats the field leaves the row as it was.
bool keyTaken(const FieldLook& typed, const FieldLook& now);

}  // namespace bench
