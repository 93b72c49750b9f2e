// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Random.h"

#include "Application.h"

namespace platform {

void Randomize() { application().services().random.seedWithTime(); }

int Random(int range) { return application().services().random.next(range); }

}  // namespace platform
