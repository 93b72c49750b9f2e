// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "DesktopIdentity.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>

// Qt names the resource's registration at file scope; a static library keeps
// it only when something calls it.
static void registerIcons() { Q_INIT_RESOURCE(brellik_icons); }

namespace {

// One picture a size, rendered from the icon the menu entry shows.
QIcon gameIcon() {
  registerIcons();
  QIcon icon;
  QDirIterator pictures(":/icons", {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
  while (pictures.hasNext()) icon.addFile(pictures.next());
  return icon;
}

}  // namespace

namespace platform {

void applyDesktopIdentity() {
  QGuiApplication::setDesktopFileName(BRELLIK_APP_ID);
  QGuiApplication::setWindowIcon(gameIcon());
}

}  // namespace platform
