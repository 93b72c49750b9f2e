// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Application.h"
#include "DesktopRuntime.h"
#include "Quorrel_Unit.h"
#include "WinDialog_Unit.h"

// Starts the game's application, creates its two forms and runs it; a std::exception thrown in
// those steps is shown and becomes exit status 1.
int main(int argc, char** argv) {
  // Declared outside the try block, so it still exists when ShowException runs.
  platform::DesktopRuntime runtime(argc, argv);
  platform::Application& application = platform::application();
  try {
    application.Initialize();
    application.setTitle("Brellik");
    application.setHelpFile("Brellik.hlp");
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.Run();
  } catch (const std::exception& error) {
    application.ShowException(error);
    return 1;
  }
  return 0;
}
