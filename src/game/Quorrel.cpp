// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <filesystem>
#include <optional>
#include <system_error>

#include "Application.h"
#include "CommandLine.h"
#include "DesktopIdentity.h"
#include "DesktopRuntime.h"
#include "Dialogs.h"
#include "DisplayCheck.h"
#include "OwnTexts.h"
#include "PlayFolder.h"
#include "Quorrel_Unit.h"
#include "RecordsCommand.h"
#include "SavingOff.h"
#include "Translatable.h"
#include "Translation.h"
#include "WinDialog_Unit.h"

// Runs the program from command line to exit status. A command that settles the matter, or a
// missing display, ends it before any folder is prepared. Otherwise the play folder becomes the
// current one before the runtime, the translation and the forms are made, since the game opens its
// files by relative names. Both the records view and the full game give the play folder up on
// their way out.
int main(int argc, char** argv) {
  const auto runTextCommand = [](const platform::TextCommand& command) {
    return RunTextCommand(command);
  };
  const platform::StartRequest start = platform::handleCommandLine(argc, argv, runTextCommand);
  if (start.exitStatus) return *start.exitStatus;
  if (const std::optional<int> status = platform::refuseWithoutDisplay()) return *status;
  const PlayFolder playFolder = ChoosePlayFolder(RunningExecutable(), PlayerEnvironment::current());
  std::error_code ignored;
  if (!playFolder.folder.empty()) std::filesystem::current_path(playFolder.folder, ignored);
  std::optional<platform::SavingOff> savingOff;
  if (playFolder.savingOff) savingOff.emplace();

  platform::DesktopRuntime runtime(argc, argv);
  platform::applyDesktopIdentity();
  const platform::Translation translation(CatalogueFolder(RunningExecutable()),
                                          platform::LocaleEnvironment::current());
  platform::Application& application = platform::application();
  if (start.recordsOnly) {
    ShowRecordsAlone();
    ForgetPlayFolder(playFolder);
    return 0;
  }
  int status = 0;
  try {
    application.Initialize();
    application.setTitle("Brellik");
    application.setHelpFile(TRANSLATABLE("Brellik", "Brellik.hlp"));
    // Shown only now, when the translation is in effect and the application is initialized.
    if (playFolder.problem) platform::ShowMessage(*playFolder.problem);
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.Run();
  } catch (const std::exception& error) {
    // An exception is shown and turned into status 1 here, so that the scratch folder is still
    // removed below.
    application.ShowException(error);
    status = 1;
  }
  ForgetPlayFolder(playFolder);
  return status;
}
