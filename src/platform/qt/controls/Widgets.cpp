// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Widgets.h"

#include "Application.h"
#include "Control.h"
#include "Form.h"
#include "FormWindow.h"
#include "HelpWindow.h"
#include "View.h"

namespace platform {

// The one friend of the interface's classes on the Qt side.
struct WidgetAccess {
  static QWidget* widget(const Control& control) {
    return control.view_ ? control.view_->widget() : nullptr;
  }
  static QWidget* widget(const Container& container) { return container.containerView().widget(); }
  static HelpWindow* helpWindow(const Application& application) {
    return application.helpWindow_.get();
  }
  static FormWindow& window(const Form& form) { return form.window(); }
  static int runModal(Form& form) { return form.execModal(); }
};

// Whoever looks at the widget sees it as the control's properties say.
QWidget* widgetOf(const Control& control) {
  control.settle();
  return WidgetAccess::widget(control);
}

QWidget* widgetOf(const Form& form) { return &WidgetAccess::window(form); }

FormWindow& windowOf(const Form& form) { return WidgetAccess::window(form); }

QWidget* containerWidgetOf(const Container& container) { return WidgetAccess::widget(container); }

HelpWindow* helpWindowOf(const Application& application) {
  return WidgetAccess::helpWindow(application);
}

int runModal(Form& form) { return WidgetAccess::runModal(form); }

}  // namespace platform
