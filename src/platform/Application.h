// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

// Implemented on Qt, in qt/runtime/Application.cpp.

#include <functional>
#include <memory>
#include <vector>

#include "AnsiString.h"
#include "Exception.h"
#include "Services.h"

namespace platform {

class Form;
class HelpWindow;

// Work that handlers leave to be done once they are, such as showing on the
// screen what they changed, so that one event's changes are shown at once.
class AfterHandlers {
 public:
  virtual void handlersDone() = 0;

 protected:
  ~AfterHandlers() = default;
};

// The one application object: owns the forms, runs the event loop and is the
// guard that keeps every handler's error from crossing Qt's event loop.
class Application {
 public:
  explicit Application(Services services);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application& instance();

  void Initialize() {}
  const AnsiString& title() const { return title_; }
  void setTitle(const AnsiString& title) { title_ = title; }
  const AnsiString& helpFile() const { return helpFile_; }
  void setHelpFile(const AnsiString& helpFile) { helpFile_ = helpFile; }

  template <typename F>
  void CreateForm(F*& reference) {
    auto form = std::make_unique<F>();
    reference = form.get();
    adoptForm(std::move(form));
  }
  Form* mainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

  // Shows the main form and returns once it has closed.
  void Run();
  void ShowException(const std::exception& error);
  bool HelpContext(int context);

  // Runs one event handler; an error that escapes it is shown and false returned.
  bool guard(const std::function<void()>& handler);

  // While a handler is under way, work can wait for it: it runs once the
  // outermost handler has returned, or before a nested event loop starts.
  bool handling() const { return depth_ > 0; }
  void whenHandlersDone(AfterHandlers& work);
  void forget(const AfterHandlers& work);
  // From any thread: the work runs on the game's thread as a handler of its
  // own, once the event loop comes to it, and never after this object is gone.
  void post(std::function<void()> work);

  // The handlers run for one event, such as a pass of timers, counted as one.
  class Handling {
   public:
    explicit Handling(Application& application);
    ~Handling();
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

   private:
    Application& application_;
  };
  // A box or modal form that waits for the player inside a handler: what
  // waits is done before it opens, and the handlers it runs count on their own.
  class NestedLoop {
   public:
    explicit NestedLoop(Application& application);
    ~NestedLoop();
    NestedLoop(const NestedLoop&) = delete;
    NestedLoop& operator=(const NestedLoop&) = delete;

   private:
    Application& application_;
    int outerDepth_;
  };

  const Services& services() const { return services_; }

 private:
  friend struct WidgetAccess;
  void adoptForm(std::unique_ptr<Form> form);
  void doWaitingWork();

  Services services_;
  AnsiString title_;
  AnsiString helpFile_;
  std::vector<std::unique_ptr<Form>> forms_;
  std::unique_ptr<HelpWindow> helpWindow_;
  int depth_ = 0;  // handlers under way, nested loops aside
  std::vector<AfterHandlers*> waiting_;
};

Application& application();

// The screen the windows are centred on: the monitor that shows the main
// window (else the primary one); forms' positions count from its corner.
class Screen {
 public:
  static int width();
  static int height();
};

}  // namespace platform
