// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QLibraryInfo>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DisplayCheck.h"
#include "TempFolder.h"

namespace {

using platform::EnvironmentLookup;
using platform::platformInstalled;
using platform::platformPluginFolders;
using platform::platformsQtTries;
using Variables = std::map<std::string, std::string>;
using Names = std::vector<std::string>;

// Keeps a reference to the map, which must outlive the returned lookup. A variable set to nothing
// comes back as an empty string and not as nullopt, and the cases rely on that: an empty
// WAYLAND_DISPLAY still puts wayland first, while an unset one leaves xcb alone.
EnvironmentLookup lookupIn(const Variables& variables) {
  return [&variables](const char* name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

// Names the failing case by its variables, sorted as the map keeps them; no variables give an
// empty text.
std::string describe(const Variables& variables) {
  std::string text;
  for (const auto& [name, value] : variables) text += name + "=" + value + " ";
  return text;
}

// Qt 6.4 puts wayland first in any Wayland session, GNOME's too (where Qt
// before 6.4 went to xcb), and keeps xcb after it; an X display alone changes
// nothing, and QT_QPA_PLATFORM decides alone, options and empty entries left out.
TEST(DisplayCheck, TriesThePlatformsQtTriesInItsOrder) {
  struct Case {
    Variables variables;
    Names platforms;
  };
  // QT_QPA_PLATFORM is split at semicolons and each entry cut at its first colon:
  // "wayland-egl;xcb:nograb" gives wayland-egl, then xcb. Set to nothing it counts as unset, but a
  // lone ";" counts as set and leaves no platform to try. Letter case is kept, so "XCB" stays
  // "XCB".
  const Case cases[] = {
      {{}, {"xcb"}},
      {{{"DISPLAY", ":0"}}, {"xcb"}},
      {{{"DISPLAY", ""}}, {"xcb"}},
      {{{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}}, {"xcb"}},
      {{{"XDG_SESSION_TYPE", "tty"}}, {"xcb"}},
      {{{"XDG_SESSION_TYPE", "wayland"}}, {"wayland", "xcb"}},
      {{{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":0"}}, {"wayland", "xcb"}},
      {{{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "GNOME"}}, {"wayland", "xcb"}},
      {{{"XDG_SESSION_TYPE", "wayland"},
        {"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"},
        {"WAYLAND_DISPLAY", "wayland-0"},
        {"DISPLAY", ":0"}},
       {"wayland", "xcb"}},
      {{{"XDG_SESSION_TYPE", "wayland"}, {"XDG_SESSION_DESKTOP", "gnome"}}, {"wayland", "xcb"}},
      {{{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "KDE"}}, {"wayland", "xcb"}},
      {{{"WAYLAND_DISPLAY", "wayland-1"}}, {"wayland", "xcb"}},
      {{{"WAYLAND_DISPLAY", ""}}, {"wayland", "xcb"}},
      {{{"XDG_SESSION_TYPE", "x11"}, {"WAYLAND_DISPLAY", "wayland-1"}}, {"wayland", "xcb"}},
      {{{"XDG_CURRENT_DESKTOP", "GNOME"}, {"DISPLAY", ":0"}}, {"xcb"}},
      {{{"QT_QPA_PLATFORM", "xcb"},
        {"XDG_SESSION_TYPE", "wayland"},
        {"XDG_CURRENT_DESKTOP", "KDE"},
        {"WAYLAND_DISPLAY", "wayland-0"}},
       {"xcb"}},
      {{{"QT_QPA_PLATFORM", "wayland"}, {"XDG_CURRENT_DESKTOP", "GNOME"}, {"DISPLAY", ":0"}},
       {"wayland"}},
      {{{"QT_QPA_PLATFORM", ""}, {"XDG_SESSION_TYPE", "wayland"}}, {"wayland", "xcb"}},
      {{{"QT_QPA_PLATFORM", "bogus"}}, {"bogus"}},
      {{{"QT_QPA_PLATFORM", "XCB"}}, {"XCB"}},
      {{{"QT_QPA_PLATFORM", "wayland-egl;xcb:nograb"}}, {"wayland-egl", "xcb"}},
      {{{"QT_QPA_PLATFORM", ";offscreen:size=640x480;;"}}, {"offscreen"}},
      {{{"QT_QPA_PLATFORM", ";"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.variables));
    EXPECT_EQ(platformsQtTries(lookupIn(c.variables)), c.platforms);
  }
}

TEST(DisplayCheck, LooksForPluginsWhereQtDoes) {
  // QT_QPA_PLATFORM_PLUGIN_PATH names the folder itself and is used as it stands, while each entry
  // of QT_PLUGIN_PATH gets "/platforms" added. The empty entry between the two colons is dropped,
  // so "/one::/two" gives two folders and not three.
  const Variables variables{{"QT_QPA_PLATFORM_PLUGIN_PATH", "/direct"},
                            {"QT_PLUGIN_PATH", "/one::/two"}};
  EXPECT_EQ(platformPluginFolders(lookupIn(variables), "/qt", "/program"),
            (Names{"/direct", "/one/platforms", "/two/platforms", "/qt/platforms",
                   "/program/platforms"}));
  EXPECT_EQ(platformPluginFolders(lookupIn({}), "/qt", "/program"),
            (Names{"/qt/platforms", "/program/platforms"}));
}

// A plugin is known by the names it declares, exactly as written (Qt finds
// no "XCB", and "wayland" lies in libqwayland-generic.so), wherever it lies.
TEST(DisplayCheck, FindsAPluginByTheNamesItDeclares) {
  // Uses the plugins of the Qt the test runs with, so that Qt must have its offscreen and minimal
  // platforms and its GIF plugin installed.
  const std::string qtPlugins = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString();
  const std::string qtPlatforms = qtPlugins + "/platforms";
  EXPECT_TRUE(platformInstalled("offscreen", {qtPlatforms}));
  // A folder that does not exist is passed over and the search goes on to the next.
  EXPECT_TRUE(platformInstalled("minimal", {"/nonexistent", qtPlatforms}));
  EXPECT_FALSE(platformInstalled("bogus", {qtPlatforms}));
  EXPECT_FALSE(platformInstalled("OFFSCREEN", {qtPlatforms}));
  // The file's name without its ending is no platform name, even though such a file lies in the
  // folder.
  EXPECT_FALSE(platformInstalled("libqoffscreen", {qtPlatforms}));

  const TempFolder elsewhere;
  // The copy keeps the names it declares, so it must still be found as "offscreen" and not as
  // "custom", which only its new file name suggests.
  const std::filesystem::path renamed = elsewhere.path() / "libcustom.so";
  std::filesystem::copy_file(qtPlatforms + "/libqoffscreen.so", renamed);
  // A plugin of another kind that takes a platform's name is none.
  std::filesystem::copy_file(qtPlugins + "/imageformats/libqgif.so",
                             elsewhere.path() / "libqgif.so");
  EXPECT_TRUE(platformInstalled("offscreen", {elsewhere.path().string()}));
  EXPECT_FALSE(platformInstalled("custom", {elsewhere.path().string()}));
  // The copied GIF plugin lies in the searched folder, but it is an image format plugin, so its
  // name must not count as a platform.
  EXPECT_FALSE(platformInstalled("gif", {elsewhere.path().string()}));
}

}  // namespace
