// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Dialogs.h"

#include "Application.h"

namespace platform {

void ShowMessage(const Message& message) {
  const Application::NestedLoop waiting(application());
  application().services().responder.showMessage(application().title(), message);
}

}  // namespace platform
