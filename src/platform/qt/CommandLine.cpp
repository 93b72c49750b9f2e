// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "CommandLine.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kUsageError = 2;
constexpr int kWriteError = 1;

// A standard stream the program was started without gets /dev/null, opened
// for reading only: nothing the program opens later can take its number and
// receive what was meant for the console, and a write to it still fails.
void holdClosedStandardStreams() {
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
    const int placeholder = ::open("/dev/null", O_RDONLY);
    if (placeholder != -1 && placeholder != stream) ::close(placeholder);
  }
}

void print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

// The answer on standard output, or status 1 with the reason on standard
// error when it could not be written there in full.
int answer(const QString& text) {
  errno = 0;
  std::fputs(text.toLocal8Bit().constData(), stdout);
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  const int reason = errno;
  std::fprintf(stderr, "brellik: cannot write to standard output: %s\n",
               reason != 0 ? std::strerror(reason) : "write error");
  return kWriteError;
}

// The arguments as given, before Qt has seen any: it would take some
// (-qmljsdebugger=..., -platform ...) for itself.
QStringList argumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc && argv[i] != nullptr; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

}  // namespace

namespace platform {

std::optional<int> handleCommandLine(int argc, char** argv) {
  holdClosedStandardStreams();
  const QStringList arguments = argumentsOf(argc, argv);
  if (arguments.size() <= 1) return std::nullopt;
  // Only the program's name reaches Qt, for the usage line of the help.
  int coreArgc = 1;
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
  if (!parser.parse(arguments)) {
    print(stderr, "brellik: " + parser.errorText() + "\n");
    return kUsageError;
  }
  if (!parser.positionalArguments().isEmpty()) {
    print(stderr, "brellik: unexpected argument '" + parser.positionalArguments().first() + "'\n");
    return kUsageError;
  }
  if (parser.isSet(help)) return answer(parser.helpText());
  if (parser.isSet(version)) return answer("brellik " BRELLIK_VERSION "\n");
  // Only "--" is left: an argument all the same.
  print(stderr, "brellik: unexpected argument '" + arguments.at(1) + "'\n");
  return kUsageError;
}

}  // namespace platform
