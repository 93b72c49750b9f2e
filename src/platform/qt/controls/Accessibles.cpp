// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Accessibles.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

#include "FieldWidget.h"
#include "FormWindow.h"
#include "LabelWidget.h"
#include "MessageBox.h"
#include "ShownText.h"
#include "WrappedText.h"

namespace platform {
namespace {

// A label in a form or a box's message: static text named by what it
// shows, in the player's language.
template <typename Text>
class AccessibleText final : public QAccessibleWidget {
 public:
  explicit AccessibleText(Text* text) : QAccessibleWidget(text, QAccessible::StaticText) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return shown(static_cast<const Text&>(*widget()));
    return QAccessibleWidget::text(kind);
  }

 private:
  static QString shown(const LabelWidget& label) { return label.shownText(); }
  static QString shown(const WrappedText& message) { return message.text(); }
};

// The field is one object: its letters are drawn, not widgets, and reading
// each one out as it drifts by would drown everything else.
class AccessibleField final : public QAccessibleWidget {
 public:
  explicit AccessibleField(FieldWidget* field) : QAccessibleWidget(field, QAccessible::Canvas) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name)
      return QCoreApplication::translate("Brellik", "文字の流れるフィールド");
    return QAccessibleWidget::text(kind);
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
};

// A form's window is the main window's frame; one with a dialog's border
// asks the player about what just happened (a stage cleared), so it is an
// alert, which a screen reader reads out whole as it appears, as it does a
// message box (its text one piece of static text).
QAccessible::Role roleOfWindow(const QWidget& window) {
  return window.windowType() == Qt::Dialog ? QAccessible::AlertMessage : QAccessible::Window;
}

// A window Qt knows only as a plain widget (the records') is a frame, or a dialog's.
bool plainWindow(const QString& className, QObject* object) {
  return className == QLatin1String("QWidget") && static_cast<QWidget*>(object)->isWindow();
}

QAccessibleInterface* accessibleOf(const QString& className, QObject* object) {
  if (auto* const label = dynamic_cast<LabelWidget*>(object))
    return new AccessibleText<LabelWidget>(label);
  if (auto* const message = dynamic_cast<WrappedText*>(object))
    return new AccessibleText<WrappedText>(message);
  if (auto* const field = dynamic_cast<FieldWidget*>(object)) return new AccessibleField(field);
  if (auto* const window = dynamic_cast<FormWindow*>(object))
    return new QAccessibleWidget(window, roleOfWindow(*window));
  if (auto* const box = dynamic_cast<MessageBox*>(object))
    return new QAccessibleWidget(box, QAccessible::AlertMessage);
  if (plainWindow(className, object)) {
    auto* const window = static_cast<QWidget*>(object);
    return new QAccessibleWidget(
        window, window->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window);
  }
  return nullptr;
}

}  // namespace

void installAccessibles() { QAccessible::installFactory(&accessibleOf); }

}  // namespace platform
