// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "DesktopIdentity.h"

#include <QGuiApplication>
#include <QIcon>
#include <QString>

#include "IconPictures.h"

// Qt names the resource's registration at file scope; a static library keeps
// it only when something calls it.
static void registerIcons() { Q_INIT_RESOURCE(brellik_icons); }

namespace {

// One picture a size, rendered from the icon the menu entry shows. Named
// rather than searched for: a search by pattern loads a regular expression
// engine into every start.
QIcon gameIcon() {
  registerIcons();
  return QIcon(
      new IconPictures(QStringLiteral(":/icons/%1/" BRELLIK_APP_ID ".argb"), {BRELLIK_ICON_SIZES}));
}

}  // namespace

namespace platform {

void applyDesktopIdentity() {
  QGuiApplication::setDesktopFileName(BRELLIK_APP_ID);
  QGuiApplication::setWindowIcon(gameIcon());
}

}  // namespace platform
