// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "ShownText.h"

#include <QCoreApplication>

#include "QtText.h"

namespace platform {
namespace {

// The messages put together from a text of the game's and a name or a
// number, with %1 for what is put in: a catalogue translates them whole.
const char* const kComposedMessages[] = {
    QT_TRANSLATE_NOOP("Brellik", "%1が見つかりません"),
    QT_TRANSLATE_NOOP("Brellik", "'%1' は整数ではありません."),
    QT_TRANSLATE_NOOP("Brellik",
                      "データフォルダ「%1」を作れないか、書き込めません。"
                      "インストールされたデータで遊びますが、レベルとスピードは記録されません。"),
};

QString translated(const QString& source) {
  return QCoreApplication::translate(kTranslationContext, source.toUtf8().constData());
}

QString composedTranslation(const QString& text) {
  for (const char* const pattern : kComposedMessages) {
    const QString source = QString::fromUtf8(pattern);
    const qsizetype at = source.indexOf(QStringLiteral("%1"));
    const QString before = source.left(at);
    const QString after = source.mid(at + 2);
    if (text.size() < before.size() + after.size() || !text.startsWith(before) ||
        !text.endsWith(after))
      continue;
    const QString translation = translated(source);
    if (translation == source) return text;
    return translation.arg(text.mid(before.size(), text.size() - before.size() - after.size()));
  }
  return text;
}

}  // namespace

QString shownText(const AnsiString& text) {
  const QString source = toQString(text);
  // A catalogue holds no empty text, and none with a NUL byte inside.
  if (source.isEmpty() || source.contains(QChar(0))) return source;
  const QString whole = translated(source);
  if (whole != source) return whole;
  return composedTranslation(source);
}

}  // namespace platform
