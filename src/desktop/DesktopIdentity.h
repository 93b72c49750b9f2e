// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

namespace platform {

// Gives every window the game's icon and ties the windows to the game's menu
// entry, so a desktop shows them under its name and picture. Needs the Qt
// application object.
void applyDesktopIdentity();

}  // namespace platform
