// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "LeftBehind.h"

#include <unistd.h>

namespace platform {

void LeftBehind::waitForTheProcessToEnd() {
  for (;;) ::pause();
}

}  // namespace platform
