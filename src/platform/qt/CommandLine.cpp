// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace {

constexpr int kUsageError = 2;

void print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

}  // namespace

namespace platform {

std::optional<int> handleCommandLine(int argc, char** argv) {
  if (argc <= 1) return std::nullopt;
  int coreArgc = argc;
  const QCoreApplication core(coreArgc, argv);
  QCoreApplication::setApplicationName("brellik");
  QCoreApplication::setApplicationVersion(BRELLIK_VERSION);

  QCommandLineParser parser;
  parser.setApplicationDescription(
      "A typing game: type the letters drifting across the field before they leave it.");
  // Not Qt's own help option: that one also offers Qt's options, which the game refuses.
  const QCommandLineOption help({"h", "help"}, "Print this help and exit.");
  parser.addOption(help);
  const QCommandLineOption version({"v", "version"}, "Print the version and exit.");
  parser.addOption(version);
  if (!parser.parse(QCoreApplication::arguments())) {
    print(stderr, "brellik: " + parser.errorText() + "\n");
    return kUsageError;
  }
  if (!parser.positionalArguments().isEmpty()) {
    print(stderr, "brellik: unexpected argument '" + parser.positionalArguments().first() + "'\n");
    return kUsageError;
  }
  if (parser.isSet(help)) {
    print(stdout, parser.helpText());
    return 0;
  }
  if (parser.isSet(version)) {
    print(stdout, "brellik " BRELLIK_VERSION "\n");
    return 0;
  }
  // Only "--" is left: an argument all the same.
  print(stderr, "brellik: unexpected argument '" + QCoreApplication::arguments().at(1) + "'\n");
  return kUsageError;
}

}  // namespace platform
