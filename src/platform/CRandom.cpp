// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "CRandom.h"

#include <cstdlib>
#include <ctime>

namespace platform {

void CRandom::seedWithTime() { std::srand(static_cast<unsigned>(std::time(nullptr))); }

int CRandom::next(int range) { return std::rand() % range; }

}  // namespace platform
