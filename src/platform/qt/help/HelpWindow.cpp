// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "HelpWindow.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "FilePath.h"
#include "GameWindows.h"
#include "HelpBrowser.h"
#include "QtFonts.h"
#include "QtText.h"

namespace platform {
namespace {
constexpr int kWidth = 640;
constexpr int kHeight = 520;
constexpr int kFontPixels = 14;
}  // namespace

HelpWindow::HelpWindow() : browser_(new HelpBrowser(this)) {
  // A dialog to X, so that it may declare an owner there too.
  setWindowFlag(Qt::Dialog);
  auto* const layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  QFont font(familyFor(toAnsi("ＭＳ Ｐゴシック")));
  font.setPixelSize(kFontPixels);
  browser_->setFont(font);
  resize(kWidth, kHeight);
}

bool HelpWindow::open(const AnsiString& helpFile, int context) {
  const auto path = resolveExisting(helpFile);
  const bool opened = path && browser_->showDocument(*path);
  setWindowTitle(toQString(helpFile));
  if (opened) {
    shownAnchor_ = QStringLiteral("context-%1").arg(context);
  } else {
    browser_->setPlainText(
        QCoreApplication::translate("Brellik", "%1 を開けません。").arg(toQString(helpFile)));
    shownAnchor_.clear();
  }
  ownByMainWindow(*this);
  show();
  raise();
  activateWindow();
  // Only a laid-out browser knows where its anchors are.
  if (opened) browser_->scrollToAnchor(shownAnchor_);
  return opened;
}

QString HelpWindow::documentText() const { return browser_->toPlainText(); }

}  // namespace platform
