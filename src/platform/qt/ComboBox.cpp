// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "ComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>

#include "ShownText.h"
#include "View.h"
#include "Widgets.h"

namespace platform {
namespace {

// A drop-down list whose rows take the height asked for. The height is a
// style sheet, which builds a style of its own for the popup; that waits
// until the popup first opens.
class DropDownList final : public QComboBox {
 public:
  void setRowHeight(int height) {
    rowHeight_ = height;
    rowStylePending_ = true;
  }

  void showPopup() override {
    if (rowStylePending_) {
      view()->setStyleSheet(
          QStringLiteral("QAbstractItemView::item { height: %1px; }").arg(rowHeight_));
      rowStylePending_ = false;
    }
    QComboBox::showPopup();
  }

 private:
  int rowHeight_ = 0;
  bool rowStylePending_ = false;
};

DropDownList& listOf(const ComboBox& box) { return static_cast<DropDownList&>(*widgetOf(box)); }

}  // namespace

ComboBox::ComboBox(AnsiString name, Container& parent) : Control(std::move(name), parent) {
  auto* const list = new DropDownList;
  list->setEditable(false);
  list->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(list, &QComboBox::activated, list, [this] { fire(OnChange, this); });
  attach(std::make_unique<View>(list));
}

void ComboBox::addItem(const AnsiString& item) {
  items_.push_back(item);
  listOf(*this).addItem(shownText(item));
}

int ComboBox::itemIndex() const { return listOf(*this).currentIndex(); }

void ComboBox::setItemIndex(int index) {
  const bool inside = index >= 0 && index < static_cast<int>(items_.size());
  listOf(*this).setCurrentIndex(inside ? index : -1);
}

void ComboBox::setItemHeight(int height) {
  itemHeight_ = height;
  listOf(*this).setRowHeight(height);
}

}  // namespace platform
