// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "MessageBox.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "FrameExtents.h"
#include "GameWindows.h"
#include "ShownText.h"
#include "WrappedText.h"

namespace platform {
namespace {

constexpr int kIconSize = 32;

QLabel* stopIcon(QWidget* parent) {
  auto* const icon = new QLabel(parent);
  icon->setPixmap(
      parent->style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(kIconSize, kIconSize));
  icon->setAlignment(Qt::AlignTop);
  return icon;
}

// On a Wayland compositor that leaves the title bar to its clients (weston,
// GNOME), Qt draws it: the title centred over the whole bar at 14 pixels,
// cut where the minimize, maximize and close buttons begin, 77 pixels from
// the right edge, and where the window's icon ends, 35 from the left; the
// frame is 3 pixels wide at each side. A box sized to a short message
// showed its title cut.
constexpr int kDrawnTitleFontPixels = 14;
constexpr int kDrawnButtonsWidth = 77;
constexpr int kDrawnIconWidth = 35;
constexpr int kDrawnSideWidth = 3;

// Whether Qt draws the windows' frames, as it does the main window's: never
// under X, where the window manager does, nor on a compositor that draws
// them itself. Before the main window shows there is nothing to tell by,
// and the room is kept.
bool framesDrawnByQt() {
  if (!QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) return false;
  const QWidget* const main = mainWindow();
  const QWindow* const window = main != nullptr ? main->windowHandle() : nullptr;
  return window == nullptr || !window->isVisible() || window->frameMargins().top() > 0;
}

// The least width of the box, frame left out, that shows its whole title in
// a title bar Qt draws; 0 when Qt draws none.
int widthForDrawnTitle(const QString& title) {
  if (!framesDrawnByQt()) return 0;
  QFont drawn = QGuiApplication::font();
  drawn.setPixelSize(kDrawnTitleFontPixels);
  // The title's place is reckoned in the application's font, its letters drawn in the bar's.
  const int placed = QFontMetrics(QGuiApplication::font()).horizontalAdvance(title);
  const int letters = QFontMetrics(drawn).horizontalAdvance(title);
  const int outer =
      std::max(2 * kDrawnButtonsWidth + 2 * letters - placed, 2 * kDrawnIconWidth + placed);
  return outer - 2 * kDrawnSideWidth;
}

}  // namespace

MessageBox::MessageBox(Kind kind, const AnsiString& title, const Message& text)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(shownText(title));
  setModal(true);
  auto* const message = new WrappedText(shownText(text), gameScreenGeometry().width() / 2, this);

  auto* const row = new QHBoxLayout;
  if (kind == Kind::Error) row->addWidget(stopIcon(this));
  row->addWidget(message, 0, Qt::AlignTop);

  auto* const ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* const layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  const QMargins margins = layout->contentsMargins();
  layout->addStrut(widthForDrawnTitle(windowTitle()) - margins.left() - margins.right());
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Centred on the game's screen by its outer rectangle, frame included, from
// its first appearance; owned by the main window, which takes the keyboard
// back once it closes.
void MessageBox::run() {
  adjustSize();
  ownByMainWindow(*this);
  const QMargins frame = askFrameExtents(*this);
  const QRect screen = gameScreenGeometry();
  const QSize outer = size().grownBy(frame);
  const QPoint corner = screen.topLeft() + QPoint((screen.width() - outer.width()) / 2,
                                                  (screen.height() - outer.height()) / 2);
  setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), size()));
  exec();
}

}  // namespace platform
