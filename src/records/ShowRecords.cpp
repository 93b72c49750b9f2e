// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "ShowRecords.h"

#include <QEventLoop>

#include "RecordsWindow.h"
#include "Widgets.h"

namespace platform {

// Opens the records window in one of two ways: modal over a form without waiting, or alone while a
// local event loop waits for its destruction.
void showRecords(const std::filesystem::path& file, const LevelNumber& levelNumber, Form& owner) {
  auto* const window = new RecordsWindow(file, levelNumber, widgetOf(owner));
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowModality(Qt::WindowModal);
  window->placeOver(widgetOf(owner));
  window->show();
}

void runRecords(const std::filesystem::path& file, const LevelNumber& levelNumber) {
  auto* const window = new RecordsWindow(file, levelNumber);
  window->setAttribute(Qt::WA_DeleteOnClose);
  QEventLoop loop;
  // Closing deletes the window, and its destroyed signal ends the loop; without WA_DeleteOnClose,
  // closing would leave exec() running.
  QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
  window->placeOver(nullptr);
  window->show();
  loop.exec();
}

}  // namespace platform
