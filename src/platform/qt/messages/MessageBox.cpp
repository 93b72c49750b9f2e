// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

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
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Centred on the game's screen by its outer rectangle, frame included, from
// its first appearance; the keyboard goes back where it was once it closes.
void MessageBox::run() {
  const KeyboardReturn keyboard;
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
