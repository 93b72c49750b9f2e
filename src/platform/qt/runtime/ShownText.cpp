// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "ShownText.h"

#include <QCoreApplication>

#include "QtText.h"

namespace platform {
namespace {

QString translated(const QString& source) {
  return QCoreApplication::translate(kTranslationContext, source.toUtf8().constData());
}

// The pattern's translation with what went in put in its place, by the rule
// that made the game's own bytes, so both languages read the same names.
QString filledInTranslation(const Message& message) {
  std::vector<std::string> arguments;
  for (const AnsiString& argument : message.arguments())
    arguments.push_back(toQString(argument).toStdString());
  const std::string pattern = translated(QString::fromUtf8(message.pattern())).toStdString();
  return QString::fromStdString(filledIn(pattern, arguments));
}

}  // namespace

QString shownText(const AnsiString& text) {
  const QString source = toQString(text);
  // A catalogue holds no empty text, and none with a NUL byte inside.
  if (source.isEmpty() || source.contains(QChar(0))) return source;
  return translated(source);
}

QString shownText(const Message& message) {
  const QString ending = QString::fromUtf8(message.ending());
  if (message.pattern().empty()) {
    const AnsiString& text = message.text();
    return shownText(AnsiString(text, 0, text.size() - message.ending().size())) + ending;
  }
  return filledInTranslation(message) + ending;
}

}  // namespace platform
