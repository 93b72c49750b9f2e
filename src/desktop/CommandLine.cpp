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
#include <string>
#include <string_view>

namespace {

using platform::CommandAnswer;
using platform::TextCommand;
using platform::TextCommandRunner;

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
int answer(std::string_view bytes, int status = 0) {
  errno = 0;
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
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

// The options of the player's own texts, and how each is used.
struct TextOptions {
  QCommandLineOption add{"add-text",
                         "Make <file> (UTF-8 or code page 932) one of your practice texts: under "
                         "the next number that still holds a shipped text, or under the number "
                         "(1-57) given after <file>. A text of your own there is replaced only "
                         "with --force (and kept as TextNN.txt.old).",
                         "file"};
  QCommandLineOption force{"force", "With --add-text: replace a text of your own."};
  QCommandLineOption list{"texts",
                          "List the 57 practice texts: shipped or yours, and how each begins."};
  QCommandLineOption reset{"reset-text",
                           "Put the shipped text back under <number>, keeping yours as "
                           "TextNN.txt.old.",
                           "number"};
};

constexpr const char* kAddUsage = "brellik: usage: brellik --add-text FILE [NUMBER] [--force]\n";
constexpr const char* kListUsage = "brellik: usage: brellik --texts\n";
constexpr const char* kResetUsage = "brellik: usage: brellik --reset-text NUMBER\n";
constexpr const char* kRecordsUsage = "brellik: usage: brellik --records\n";

int timesGiven(const QCommandLineParser& parser, const QCommandLineOption& option) {
  int times = 0;
  for (const QString& name : parser.optionNames()) times += option.names().contains(name) ? 1 : 0;
  return times;
}

// A text's number as the player writes it: decimal digits, 1 to 57.
std::optional<int> textNumber(const QString& text) {
  bool digits = !text.isEmpty() && text.size() <= 2;
  for (const QChar c : text) digits = digits && c >= '0' && c <= '9';
  const int number = digits ? text.toInt() : 0;
  if (number < 1 || number > 57) return std::nullopt;
  return number;
}

// The value of --add-text as the bytes the player gave: a file's name need
// not be text in the locale's encoding, and Qt's conversion of it would lose
// what is not.
std::string fileArgument(int argc, char** argv, const QStringList& arguments) {
  const QString option = "--add-text";
  for (int i = 1; i < argc && i < arguments.size(); ++i) {
    if (arguments.at(i) == option && i + 1 < argc) return argv[i + 1];
    if (arguments.at(i).startsWith(option + "="))
      return std::string(argv[i]).substr(option.toLocal8Bit().size() + 1);
  }
  return {};
}

struct TextRequest {
  std::optional<TextCommand> command;
  const char* usage = nullptr;  // when the arguments do not fit the command
  QString badNumber;            // when a number is no text's number
};

TextRequest textRequestOf(const QCommandLineParser& parser, const TextOptions& options,
                          const std::string& file) {
  const QStringList positional = parser.positionalArguments();
  const bool forced = parser.isSet(options.force);
  TextCommand command;
  QString number;
  if (parser.isSet(options.add)) {
    if (positional.size() > 1 || timesGiven(parser, options.force) > 1) return {{}, kAddUsage, {}};
    command = {TextCommand::Action::kAdd, file, std::nullopt, forced};
    if (positional.isEmpty()) return {command, nullptr, {}};
    number = positional.first();
  } else if (parser.isSet(options.list)) {
    if (!positional.isEmpty() || forced) return {{}, kListUsage, {}};
    return {TextCommand{TextCommand::Action::kList, {}, std::nullopt, false}, nullptr, {}};
  } else {
    if (!positional.isEmpty() || forced) return {{}, kResetUsage, {}};
    command.action = TextCommand::Action::kReset;
    number = parser.value(options.reset);
  }
  command.number = textNumber(number);
  if (!command.number) return {{}, nullptr, number};
  return {command, nullptr, {}};
}

std::optional<int> runTextRequest(const TextRequest& request,
                                  const TextCommandRunner& runTextCommand) {
  if (request.usage != nullptr) {
    std::fputs(request.usage, stderr);
    return kUsageError;
  }
  if (!request.command) {
    print(stderr, "brellik: '" + request.badNumber +
                      "' is no text's number: the texts are numbered 1 to 57\n");
    return kUsageError;
  }
  const CommandAnswer reply = runTextCommand(*request.command);
  std::fwrite(reply.error.data(), 1, reply.error.size(), stderr);
  std::fflush(stderr);
  return answer(reply.output, reply.status);
}

}  // namespace

namespace platform {

StartRequest handleCommandLine(int argc, char** argv, const TextCommandRunner& runTextCommand) {
  holdClosedStandardStreams();
  const QStringList arguments = argumentsOf(argc, argv);
  if (arguments.size() <= 1) return {};
  // Only the program's name reaches Qt, for the usage line of the help.
  int coreArgc = 1;
  const QCoreApplication core(coreArgc, argv);
  QCoreApplication::setApplicationName("brellik");
  QCoreApplication::setApplicationVersion(BRELLIK_VERSION);

  QCommandLineParser parser;
  // An option given with one dash is one name, named whole when refused
  // (-platform, not the letters p, l, a, ...).
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      "A typing game: type the letters drifting across the field before they leave it.");
  // Not Qt's own help option: that one also offers Qt's options, which the game refuses.
  const QCommandLineOption help({"h", "help"}, "Print this help and exit.");
  parser.addOption(help);
  const QCommandLineOption version({"v", "version"}, "Print the version and exit.");
  parser.addOption(version);
  const TextOptions texts;
  parser.addOptions({texts.add, texts.force, texts.list, texts.reset});
  const QCommandLineOption records(
      "records",
      "Show your records (every stage played, letters per minute, the letters missed most) "
      "in a window of their own, without the game; needs a display.");
  parser.addOption(records);
  if (!parser.parse(arguments)) {
    print(stderr, "brellik: " + parser.errorText() + "\n");
    return {kUsageError};
  }
  const int recordsAsked = timesGiven(parser, records);
  const int actions = timesGiven(parser, texts.add) + timesGiven(parser, texts.list) +
                      timesGiven(parser, texts.reset) + recordsAsked;
  if (actions == 0 && !parser.positionalArguments().isEmpty()) {
    print(stderr, "brellik: unexpected argument '" + parser.positionalArguments().first() + "'\n");
    return {kUsageError};
  }
  if (parser.isSet(help)) return {answer(parser.helpText().toLocal8Bit().toStdString())};
  if (parser.isSet(version)) return {answer("brellik " BRELLIK_VERSION "\n")};
  if (actions > 1) {
    std::fputs("brellik: one of --add-text, --texts, --reset-text and --records at a time\n",
               stderr);
    return {kUsageError};
  }
  if (recordsAsked == 1) {
    if (parser.positionalArguments().isEmpty() && !parser.isSet(texts.force))
      return {std::nullopt, true};
    std::fputs(kRecordsUsage, stderr);
    return {kUsageError};
  }
  if (actions == 1)
    return {runTextRequest(textRequestOf(parser, texts, fileArgument(argc, argv, arguments)),
                           runTextCommand)};
  if (parser.isSet(texts.force)) {
    std::fputs(kAddUsage, stderr);
    return {kUsageError};
  }
  // Only "--" is left: an argument all the same.
  print(stderr, "brellik: unexpected argument '" + arguments.at(1) + "'\n");
  return {kUsageError};
}

}  // namespace platform
