// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Application.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "Accessibles.h"
#include "Exception.h"
#include "FilePath.h"
#include "Form.h"
#include "GameWindows.h"
#include "HelpWindow.h"
#include "QtText.h"
#include "ShownText.h"
#include "Widgets.h"

namespace platform {
namespace {
// Runs the program's forms under Qt's event loop and keeps count of the handlers now running. A
// guarded handler raises depth_, objects with work for later register through whenHandlersDone,
// and the end of the outermost handler calls them. An exception that guard catches becomes an
// error box, which starts a count of its own while it is open. The free functions reach the
// application through this pointer, set from its construction to its destruction, so instance()
// may be called only in between.
Application* current = nullptr;

// The catalogue names the help document in the player's language, which lies
// beside the game's own; while it is missing, the game's own one is shown.
AnsiString helpFileShown(const AnsiString& helpFile) {
  const AnsiString translated = fromQString(shownText(helpFile));
  return resolveExisting(translated) ? translated : helpFile;
}

}  // namespace

Application::Application(Services services) : services_(services) {
  current = this;
  installAccessibles();
}

Application::~Application() {
  // The windows go while current is still set, so that code run by their destructors can still
  // reach the application; the forms go one by one, the latest first.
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
  const auto* const own = dynamic_cast<const Exception*>(&error);
  const Message message = own ? own->message() : Message(error.what());
  const AnsiString& text = message.text();
  const NestedLoop waiting(*this);
  // Only a text without a full stop at its end goes through endingWith: "Disk full" and an empty
  // text do, "Disk full." does not.
  services_.responder.showError(
      title_, !text.empty() && text.back() == '.' ? message : message.endingWith("."));
}

bool Application::HelpContext(int context) {
  if (helpFile_.empty()) return false;
  if (!helpWindow_) helpWindow_ = std::make_unique<HelpWindow>();
  return helpWindow_->open(helpFileShown(helpFile_), context);
}

bool Application::guard(const std::function<void()>& handler) {
  const Handling handling(*this);
  try {
    handler();
    return true;
  } catch (const std::exception& error) {
    ShowException(error);
  }
  return false;
}

void Application::whenHandlersDone(AfterHandlers& work) {
  // An object already waiting keeps its place and is called once, however often it registers.
  if (std::find(waiting_.begin(), waiting_.end(), &work) == waiting_.end())
    waiting_.push_back(&work);
}

void Application::forget(const AfterHandlers& work) { std::erase(waiting_, &work); }

void Application::post(std::function<void()> work) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [work = std::move(work)] {
        // Queued work may come up after the application is gone, and is then dropped.
        if (current != nullptr) current->guard(work);
      },
      Qt::QueuedConnection);
}

void Application::doWaitingWork() {
  while (!waiting_.empty()) {
    // Taken off the list before the call, so that it can register again from handlersDone and get
    // another turn in this loop.
    AfterHandlers* const work = waiting_.front();
    waiting_.erase(waiting_.begin());
    work->handlersDone();
  }
}

Application::Handling::Handling(Application& application) : application_(application) {
  ++application_.depth_;
}

Application::Handling::~Handling() {
  // With one handler inside another depth_ goes 2, 1, 0, and the waiting work runs only at 0.
  if (--application_.depth_ == 0) application_.doWaitingWork();
}

Application::NestedLoop::NestedLoop(Application& application)
    : application_(application), outerDepth_(application.depth_) {
  // What is already waiting is done before the loop starts, not left until some handler in it
  // ends. The count then starts from 0, so that handlers run inside the loop set off waiting work
  // as they end.
  application_.doWaitingWork();
  application_.depth_ = 0;
}

Application::NestedLoop::~NestedLoop() { application_.depth_ = outerDepth_; }

QWidget* mainWindow() {
  const Form* const main = current != nullptr ? current->mainForm() : nullptr;
  return main != nullptr ? widgetOf(*main) : nullptr;
}

QRect gameScreenGeometry() {
  const QWidget* const main = mainWindow();
  const QScreen* const screen = main != nullptr ? main->screen() : nullptr;
  return (screen != nullptr ? screen : QGuiApplication::primaryScreen())->geometry();
}

void ownByMainWindow(QWidget& window) {
  QWidget* const main = mainWindow();
  if (main == nullptr || main == &window) return;
  // Asking for winId() makes Qt create the native window, without which windowHandle() can be
  // null.
  main->winId();
  window.winId();
  window.windowHandle()->setTransientParent(main->windowHandle());
}

int Screen::width() { return gameScreenGeometry().width(); }

int Screen::height() { return gameScreenGeometry().height(); }

}  // namespace platform
