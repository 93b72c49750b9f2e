// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "ShownText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <iterator>
#include <optional>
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

// The text as the pattern put it together, %1 and %2 each standing for
// anything; the names put in, in the pattern's numbering.
std::optional<QStringList> namesIn(const QString& text, const QString& pattern) {
  static const QRegularExpression marks(QStringLiteral("%([12])"));
  QString expression = QStringLiteral("^");
  QList<int> numbers;
  qsizetype from = 0;
  for (const QRegularExpressionMatch& mark : marks.globalMatch(pattern)) {
    expression += QRegularExpression::escape(pattern.mid(from, mark.capturedStart() - from));
    expression += QStringLiteral("(.*)");
    numbers << mark.captured(1).toInt();
    from = mark.capturedEnd();
  }
  expression += QRegularExpression::escape(pattern.mid(from)) + QStringLiteral("$");
  const QRegularExpressionMatch found =
      QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption).match(text);
  if (numbers.isEmpty() || !found.hasMatch()) return std::nullopt;
  QStringList names(2);
  for (int n = 0; n < static_cast<int>(numbers.size()); ++n)
    names[numbers[n] - 1] = found.captured(n + 1);
  return names;
}

QString composedTranslation(const QString& text) {
  std::vector<const char*> patterns(std::begin(kComposedMessages), std::end(kComposedMessages));
  patterns.insert(patterns.end(), std::begin(kRecordTroublePatterns),
                  std::end(kRecordTroublePatterns));
  for (const char* const pattern : patterns) {
    const QString source = QString::fromUtf8(pattern);
    const std::optional<QStringList> names = namesIn(text, source);
    if (!names) continue;
    const QString translation = translated(source);
    if (translation == source) return text;
    return source.contains(QStringLiteral("%2")) ? translation.arg(names->at(0), names->at(1))
                                                 : translation.arg(names->at(0));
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
