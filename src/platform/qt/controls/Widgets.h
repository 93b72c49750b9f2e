// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace platform {

class Application;
class Container;
class Control;
class Form;
class FormWindow;
class HelpWindow;

// The Qt side of the interface's objects, for the Qt room and for tests that
// drive real widgets.
QWidget* widgetOf(const Control& control);
QWidget* widgetOf(const Form& form);
FormWindow& windowOf(const Form& form);
// Where the widgets of the controls inside a form or panel go.
QWidget* containerWidgetOf(const Container& container);
// Null until the help has been asked for.
HelpWindow* helpWindowOf(const Application& application);
// Shows the form modally and returns its modal result once the run ends.
int runModal(Form& form);

}  // namespace platform
