// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "FieldLook.h"

namespace bench {

bool keyTaken(const FieldLook& typed, const FieldLook& now) {
  if (now.markerLeft < 0 || now.markerLeft > typed.markerLeft) return true;
  return now.markerLeft == typed.markerLeft && now.letters != typed.letters;
}

}  // namespace bench
