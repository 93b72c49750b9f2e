// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "DesktopIdentity.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QString>

// Qt names the resource's registration at file scope; a static library keeps
// it only when something calls it.
static void registerIcons() { Q_INIT_RESOURCE(brellik_icons); }

namespace {

// One picture a size, rendered from the icon the menu entry shows. Named
// rather than searched for: a search by pattern loads a regular expression
// engine into every start. Read as the PNG files they are: a reader left to
// find the format itself loads every image plugin installed to ask it.
QIcon gameIcon() {
  registerIcons();
  QIcon icon;
  for (const int size : {BRELLIK_ICON_SIZES}) {
    QImageReader picture(QStringLiteral(":/icons/%1/" BRELLIK_APP_ID ".png").arg(size), "png");
    picture.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(picture.read()));
  }
  return icon;
}

}  // namespace

namespace platform {

void applyDesktopIdentity() {
  QGuiApplication::setDesktopFileName(BRELLIK_APP_ID);
  QGuiApplication::setWindowIcon(gameIcon());
}

}  // namespace platform
