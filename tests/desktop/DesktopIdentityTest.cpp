// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// A desktop matches the game's windows to its menu entry by the desktop file
// name, and shows the icon the windows carry.

#include <QGuiApplication>
#include <QIcon>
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
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
  }
  for (const platform::Form* const form :
       {static_cast<platform::Form*>(Form1), static_cast<platform::Form*>(Form2)}) {
    SCOPED_TRACE(form->caption());
    EXPECT_EQ(platform::widgetOf(*form)->windowIcon().cacheKey(), icon.cacheKey());
  }
}

}  // namespace
