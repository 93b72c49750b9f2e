// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "FontRequests.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <algorithm>

namespace {

// A message handler is a plain function, so what it notes lives beside it.
QList<FontRequests::Request>& noted() {
  static QList<FontRequests::Request> requests;
  return requests;
}

void note(QtMsgType, const QMessageLogContext&, const QString& message) {
  // The lazy group ends the family at the first " [", while the greedy part after it runs on to
  // the last "stretch: ", across line breaks too.
  static const QRegularExpression kRequest(QStringLiteral(R"(family: (.*?) \[.*stretch: (\d+))"),
                                           QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch match = kRequest.match(message);
  // Messages that don't match are dropped, not handed to the earlier handler, so other Qt output
  // stays silent meanwhile.
  if (match.hasMatch()) noted().append({match.captured(1), match.captured(2).toInt()});
}

}  // namespace

FontRequests::FontRequests() : before_(qInstallMessageHandler(&note)) {
  // The list is shared by every instance and outlives them, so each starts by emptying it.
  noted().clear();
  QLoggingCategory::setFilterRules(QStringLiteral("qt.text.font.match.debug=true"));
}

FontRequests::~FontRequests() {
  QLoggingCategory::setFilterRules(QString());
  qInstallMessageHandler(before_);
}

// A reference to the live list: it grows with further matches, and the next FontRequests clears
// it.
const QList<FontRequests::Request>& FontRequests::requests() const { return noted(); }

bool FontRequests::asked(const QString& family) const {
  return std::any_of(noted().begin(), noted().end(),
                     [&family](const Request& request) { return request.family == family; });
}
