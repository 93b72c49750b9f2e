// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Events.h"

#include "Application.h"

namespace platform {

bool fire(const NotifyEvent& handler, Object* sender) {
  if (!handler) return true;
  return application().guard([&] { handler(sender); });
}

}  // namespace platform
