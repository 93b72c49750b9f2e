// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "ShownText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

#include "QtText.h"
#include "RecordTroubleTexts.h"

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

// A composed message as a pattern: the text with each %1 and %2 standing for
// anything, and which name each piece put in is.
struct Composed {
  QString source;
  QRegularExpression expression;
  QList<int> numbers;
};

Composed composedFrom(const QString& source) {
  static const QRegularExpression marks(QStringLiteral("%([12])"));
  QString expression = QStringLiteral("^");
  QList<int> numbers;
  qsizetype from = 0;
  for (const QRegularExpressionMatch& mark : marks.globalMatch(source)) {
    expression += QRegularExpression::escape(source.mid(from, mark.capturedStart() - from));
    expression += QStringLiteral("(.*)");
    numbers << mark.captured(1).toInt();
    from = mark.capturedEnd();
  }
  expression += QRegularExpression::escape(source.mid(from)) + QStringLiteral("$");
  return {source, QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption),
          numbers};
}

// Made once: every label drawn and every item shown asks for its text.
const std::vector<Composed>& composedMessages() {
  static const std::vector<Composed> all = [] {
    std::vector<Composed> made;
    for (const char* const pattern : kComposedMessages)
      made.push_back(composedFrom(QString::fromUtf8(pattern)));
    for (const char* const pattern : kRecordTroublePatterns)
      made.push_back(composedFrom(QString::fromUtf8(pattern)));
    return made;
  }();
  return all;
}

// A pattern the catalogue does not translate is not looked for, so the
// game's own language matches nothing at all.
QString composedTranslation(const QString& text) {
  for (const Composed& composed : composedMessages()) {
    const QString translation = translated(composed.source);
    if (translation == composed.source) continue;
    const QRegularExpressionMatch found = composed.expression.match(text);
    if (composed.numbers.isEmpty() || !found.hasMatch()) continue;
    QStringList names(2);
    for (int n = 0; n < static_cast<int>(composed.numbers.size()); ++n)
      names[composed.numbers[n] - 1] = found.captured(n + 1);
    return composed.source.contains(QStringLiteral("%2"))
               ? translation.arg(names.at(0), names.at(1))
               : translation.arg(names.at(0));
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
