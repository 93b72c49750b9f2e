// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Application.h"

#include <QApplication>
#include <QScreen>

#include "Form.h"
#include "HelpWindow.h"

namespace platform {
namespace {
// Owns the forms and the help window, runs Qt's event loop, and turns exceptions from handlers
// into error messages for the responder. The constructor records the object in current, through
// which instance() and application() reach it, so one must exist before either is called. Forms
// come in through adoptForm; Run then shows the main one and blocks until that form closes.
Application* current = nullptr;
}

Application::Application(Services services) : services_(services) { current = this; }

Application::~Application() {
  // The help window goes first, then the forms one by one, newest first. current is cleared last,
  // so instance() still works while they are being destroyed.
  helpWindow_.reset();
  while (!forms_.empty()) forms_.pop_back();
  current = nullptr;
}

Application& Application::instance() { return *current; }

Application& application() { return Application::instance(); }

void Application::adoptForm(std::unique_ptr<Form> form) { forms_.push_back(std::move(form)); }

void Application::Run() {
  Form* const main = mainForm();
  if (main == nullptr) return;
  // exit() rather than quit(): quit() would send every window a close request of its own.
  main->setOnClosed([] { QApplication::exit(0); });
  main->Show();
  QApplication::exec();
}

void Application::ShowException(const std::exception& error) {
  AnsiString text = error.what();
  // "Disk full" is shown as "Disk full."; a text that ends in a full stop, or is empty, stays as
  // it is.
  if (!text.empty() && text.back() != '.') text += '.';
  services_.responder.showError(title_, text);
}

bool Application::HelpContext(int context) {
  if (helpFile_.empty()) return false;
  if (!helpWindow_) helpWindow_ = std::make_unique<HelpWindow>();
  return helpWindow_->open(helpFile_, context);
}

// True when the handler ran to its end, false when it threw and the error was shown. Only
// std::exception and its descendants stop here; anything else thrown passes on to the caller.
bool Application::guard(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& error) {
    ShowException(error);
  }
  return false;
}

int Screen::width() { return QGuiApplication::primaryScreen()->geometry().width(); }

int Screen::height() { return QGuiApplication::primaryScreen()->geometry().height(); }

}  // namespace platform
