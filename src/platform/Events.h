// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

#include "Object.h"

namespace platform {

using NotifyEvent = std::function<void(Object* sender)>;
using KeyPressEvent = std::function<void(Object* sender, char& key)>;

enum class CloseAction { None, Hide };
using CloseEvent = std::function<void(Object* sender, CloseAction& action)>;

// Every handler runs inside the application's guard; false when it raised.
bool fire(const NotifyEvent& handler, Object* sender);

}  // namespace platform
