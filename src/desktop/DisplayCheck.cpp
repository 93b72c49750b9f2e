// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// Qt aborts the program when none of the platforms it tries can start. Which
// it tries, and in what order, follows its own rule (Qt 6.4 and later): the
// platforms in QT_QPA_PLATFORM (separated by ';', each perhaps with options
// after a ':'), or else wayland first when WAYLAND_DISPLAY is set or the
// session is a Wayland one, on every desktop, GNOME's too, and xcb after it.
// A platform can start when its plugin is installed, under the very name
// asked for, and, for xcb and wayland, their server answers.

#include "DisplayCheck.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "Environment.h"
#include "FileDescriptor.h"

namespace platform {
namespace {

constexpr int kNoDisplay = 1;
constexpr const char* kPlatformPluginInterface =
    "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3";

// The parts of a text between separators, leaving out the empty ones, as Qt splits them.
std::vector<std::string> partsOf(std::string_view text, char separator) {
  std::vector<std::string> parts;
  while (!text.empty()) {
    const std::string_view::size_type end = text.find(separator);
    if (end != 0) parts.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

std::string valueOf(const EnvironmentLookup& environment, const char* name) {
  return environment(name).value_or(std::string());
}

bool xServerAnswers() {
  xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
  const bool connected = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return connected;
}

// The compositor's socket, found the way Wayland clients find it.
bool waylandCompositorAnswers(const EnvironmentLookup& environment) {
  if (!valueOf(environment, "WAYLAND_SOCKET").empty()) return true;
  std::string socketPath = environment("WAYLAND_DISPLAY").value_or("wayland-0");
  if (socketPath.empty() || socketPath.front() != '/') {
    const std::string runtime = valueOf(environment, "XDG_RUNTIME_DIR");
    if (runtime.empty()) return false;
    socketPath = runtime + "/" + socketPath;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socketPath.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  const FileDescriptor endpoint(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  return endpoint.valid() && ::connect(endpoint.get(), reinterpret_cast<const sockaddr*>(&address),
                                       sizeof address) == 0;
}

// Platforms that need no display server (offscreen, minimal, linuxfb, vnc,
// eglfs, ...) are left to Qt once their plugin is there.
bool serverAnswers(const std::string& platform, const EnvironmentLookup& environment) {
  if (platform == "xcb") return xServerAnswers();
  if (platform.starts_with("wayland")) return waylandCompositorAnswers(environment);
  return true;
}

// The plugin's names, read from the metadata Qt keeps in it, without loading it.
bool pluginNamed(const QString& file, const QString& platform) {
  const QJsonObject metaData = QPluginLoader(file).metaData();
  return metaData.value("IID").toString() == kPlatformPluginInterface &&
         metaData.value("MetaData").toObject().value("Keys").toArray().contains(platform);
}

std::string programFolder() {
  std::error_code failed;
  return std::filesystem::read_symlink("/proc/self/exe", failed).parent_path().string();
}

}  // namespace

std::vector<std::string> platformsQtTries(const EnvironmentLookup& environment) {
  const std::string chosen = valueOf(environment, "QT_QPA_PLATFORM");
  if (chosen.empty()) {
    const bool wayland = environment("WAYLAND_DISPLAY").has_value() ||
                         valueOf(environment, "XDG_SESSION_TYPE") == "wayland";
    if (wayland) return {"wayland", "xcb"};
    return {"xcb"};
  }
  std::vector<std::string> platforms;
  for (const std::string& entry : partsOf(chosen, ';')) {
    const std::vector<std::string> nameAndOptions = partsOf(entry, ':');
    if (!nameAndOptions.empty()) platforms.push_back(nameAndOptions.front());
  }
  return platforms;
}

// As QCoreApplication::libraryPaths() gives them once the application exists
// (before, it leaves out the program's folder), each with "/platforms":
// QT_PLUGIN_PATH's, Qt's own, the program's; and first the folder
// QT_QPA_PLATFORM_PLUGIN_PATH names, as it is.
std::vector<std::string> platformPluginFolders(const EnvironmentLookup& environment,
                                               const std::string& qtPlugins,
                                               const std::string& programFolder) {
  std::vector<std::string> folders;
  const std::string direct = valueOf(environment, "QT_QPA_PLATFORM_PLUGIN_PATH");
  if (!direct.empty()) folders.push_back(direct);
  for (const std::string& path : partsOf(valueOf(environment, "QT_PLUGIN_PATH"), ':'))
    folders.push_back(path + "/platforms");
  folders.push_back(qtPlugins + "/platforms");
  folders.push_back(programFolder + "/platforms");
  return folders;
}

// Each plugin's metadata is read from its file, so the files whose names hold
// the platform's, as Qt names its own (libqxcb.so, libqwayland-generic.so),
// are read first; a plugin under another name is still found after them.
bool platformInstalled(const std::string& platform, const std::vector<std::string>& folders) {
  const QString name = QString::fromStdString(platform);
  const QString usualName = QLatin1Char('q') + name;
  for (const std::string& folder : folders) {
    const QDir plugins(QString::fromLocal8Bit(folder));
    QStringList files = plugins.entryList(QDir::Files);
    std::stable_partition(files.begin(), files.end(),
                          [&usualName](const QString& file) { return file.contains(usualName); });
    for (const QString& file : files)
      if (QLibrary::isLibrary(file) && pluginNamed(plugins.filePath(file), name)) return true;
  }
  return false;
}

std::optional<int> refuseWithoutDisplay() {
  const EnvironmentLookup environment = environmentVariable;
  const std::vector<std::string> folders = platformPluginFolders(
      environment, QLibraryInfo::path(QLibraryInfo::PluginsPath).toLocal8Bit().toStdString(),
      programFolder());
  std::string tried;
  for (const std::string& platform : platformsQtTries(environment)) {
    if (platformInstalled(platform, folders) && serverAnswers(platform, environment))
      return std::nullopt;
    tried += (tried.empty() ? "" : ", ") + platform;
  }
  std::fprintf(stderr, "brellik: no display to show the game on (tried: %s)\n",
               tried.empty() ? "none" : tried.c_str());
  return kNoDisplay;
}

}  // namespace platform
