// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// A desktop matches the game's windows to its menu entry by the desktop file
// name, and shows the icon the windows carry.

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

#include "DesktopIdentity.h"
#include "GameFixture.h"
#include "Widgets.h"

namespace {

class DesktopIdentity : public GameFixture {};

TEST_F(DesktopIdentity, WindowsCarryTheIconOfTheMenuEntry) {
  platform::applyDesktopIdentity();
  createWindow();
  EXPECT_EQ(QGuiApplication::desktopFileName(), "org.brellik.Brellik");

  const QIcon icon = QGuiApplication::windowIcon();
  EXPECT_EQ(icon.availableSizes(),
            QList<QSize>({{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
  for (const platform::Form* const form :
       {static_cast<platform::Form*>(Form1), static_cast<platform::Form*>(Form2)}) {
    SCOPED_TRACE(form->caption());
    EXPECT_EQ(platform::widgetOf(*form)->windowIcon().cacheKey(), icon.cacheKey());
  }
}

// The icon installed for the menu entry, premultiplied as a picture on the
// screen holds it.
QImage shippedPicture(int size) {
  return QImage(QStringLiteral(BRELLIK_ICON_PNGS "/%1/org.brellik.Brellik.png").arg(size), "png")
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage iconPicture(const QIcon& icon, QSize size) {
  return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The window system asks for each size it takes; a size between two is the
// next larger picture scaled down, one beyond the largest the largest itself.
TEST_F(DesktopIdentity, IconGivesEachSizeItsOwnPicture) {
  platform::applyDesktopIdentity();
  const QIcon icon = QGuiApplication::windowIcon();
  for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
    SCOPED_TRACE(size);
    ASSERT_FALSE(shippedPicture(size).isNull());
    EXPECT_EQ(iconPicture(icon, QSize(size, size)), shippedPicture(size));
  }
  EXPECT_EQ(iconPicture(icon, QSize(40, 40)),
            shippedPicture(48).scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  EXPECT_EQ(icon.actualSize(QSize(40, 40)), QSize(40, 40));
  EXPECT_EQ(iconPicture(icon, QSize(256, 256)), shippedPicture(128));
  EXPECT_EQ(icon.actualSize(QSize(256, 256)), QSize(128, 128));
}

}  // namespace
