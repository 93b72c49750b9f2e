// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "ComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QProxyStyle>
#include <QStyledItemDelegate>

#include "ShownText.h"
#include "View.h"
#include "Widgets.h"

namespace platform {
namespace {

// How many rows the open list shows before it scrolls.
constexpr int kVisibleRows = 8;

// Rows of the height asked for, whatever the style would make of the font.
class RowsOfHeight final : public QStyledItemDelegate {
 public:
  explicit RowsOfHeight(QObject* parent) : QStyledItemDelegate(parent) {}

  void setHeight(int height) { height_ = height; }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
  }

 private:
  int height_ = 0;
};

// The application's style, except that the list opens as a list below the
// control, as tall as its visible rows, not as a menu that may stretch to
// the height of the screen.
class ListBelowStyle final : public QProxyStyle {
 public:
  ListBelowStyle() : QProxyStyle(QApplication::style()->name()) {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

// A drop-down list whose rows take the height asked for.
class DropDownList final : public QComboBox {
 public:
  DropDownList() : rows_(new RowsOfHeight(this)), style_(new ListBelowStyle) {
    style_->setParent(this);
    setStyle(style_);
    setItemDelegate(rows_);
    setMaxVisibleItems(kVisibleRows);
  }

  void setRowHeight(int height) {
    rows_->setHeight(height);
    view()->doItemsLayout();
  }

 private:
  RowsOfHeight* rows_;
  ListBelowStyle* style_;
};

DropDownList& listOf(const ComboBox& box) { return static_cast<DropDownList&>(*widgetOf(box)); }

}  // namespace

ComboBox::ComboBox(AnsiString name, Container& parent) : Control(std::move(name), parent) {
  auto* const list = new DropDownList;
  list->setEditable(false);
  list->setFocusPolicy(Qt::StrongFocus);
  list->setRowHeight(itemHeight_);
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
