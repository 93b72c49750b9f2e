// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "ComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>

#include "QtText.h"

namespace platform {

// Shows a fixed list in a QComboBox, keeping a copy of the items here while the selection lives
// only in the widget.
ComboBox::ComboBox(AnsiString name, Container& parent)
    : Control(std::move(name), parent), view_(new QComboBox) {
  view_->setEditable(false);
  view_->setFocusPolicy(Qt::StrongFocus);
  // Qt emits activated for the user's choice only, so setItemIndex() stays silent.
  QObject::connect(view_, &QComboBox::activated, view_, [this] { fire(OnChange, this); });
  attach(view_);
}

void ComboBox::addItem(const AnsiString& item) {
  items_.push_back(item);
  view_->addItem(toQString(item));
}

int ComboBox::itemIndex() const { return view_->currentIndex(); }

void ComboBox::setItemIndex(int index) {
  // addItem() grows both lists together, so items_ gives the widget's valid range.
  const bool inside = index >= 0 && index < static_cast<int>(items_.size());
  view_->setCurrentIndex(inside ? index : -1);
}

void ComboBox::setItemHeight(int height) {
  itemHeight_ = height;
  view_->view()->setStyleSheet(
      QStringLiteral("QAbstractItemView::item { height: %1px; }").arg(height));
}

}  // namespace platform
