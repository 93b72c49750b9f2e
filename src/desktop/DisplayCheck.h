// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Whether the window system the runtime would use can be reached, asked
// before the runtime exists (which could only abort without one). When none
// can, says so in one line on standard error and returns the exit status.
std::optional<int> refuseWithoutDisplay();

// A variable of the environment, or nothing when it is not set at all: Qt
// tells a variable set to nothing from one that is missing.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The platform plugins Qt tries in this environment, by name, in its order.
std::vector<std::string> platformsQtTries(const EnvironmentLookup& environment);

// The folders Qt looks for platform plugins in, in this environment, given
// where Qt's own plugins and the running program lie.
std::vector<std::string> platformPluginFolders(const EnvironmentLookup& environment,
                                               const std::string& qtPlugins,
                                               const std::string& programFolder);

// Whether a platform plugin of this name is in one of these folders.
bool platformInstalled(const std::string& platform, const std::vector<std::string>& folders);

}  // namespace platform
