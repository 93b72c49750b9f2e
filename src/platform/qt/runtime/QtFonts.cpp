// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "QtFonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <map>

#include "QtText.h"

namespace platform {
namespace {

// Substitutes of the same kind, best first: a brush or regular-script face for
// the letters, proportional gothic and mincho faces for the rest.
const std::map<std::string, QStringList>& substitutes() {
  // Built once, on the first call, and shared by reference afterwards. The keys are UTF-8
  // literals, so lookups need the name in UTF-8.
  static const std::map<std::string, QStringList> table = {
      {"HG正楷書体-PRO",
       {"KouzanBrushFont", "AoyagiKouzanFontT", "IPAexMincho", "IPAPMincho", "Noto Serif CJK JP"}},
      {"ＭＳ Ｐゴシック", {"IPAPGothic", "IPAexGothic", "Noto Sans CJK JP", "VL PGothic"}},
      {"ＭＳ Ｐ明朝", {"IPAPMincho", "IPAexMincho", "Noto Serif CJK JP"}},
  };
  return table;
}

// A name outside the table goes to Qt unchanged. For one inside it, the first substitute installed
// wins, whatever the case of its letters.
QString chooseFamily(const AnsiString& designName) {
  const auto found = substitutes().find(toUtf8(designName));
  if (found == substitutes().end()) return toQString(designName);
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : found->second) {
    if (installed.contains(family, Qt::CaseInsensitive)) return family;
  }
  // With no substitute installed the best one is named all the same, which leaves the fallback to
  // Qt's font matching.
  return found->second.front();
}

}  // namespace

QString familyFor(const AnsiString& designName) {
  // Kept until the process ends, so a font installed later goes unnoticed for a name already asked
  // for.
  static std::map<AnsiString, QString> chosen;
  const auto found = chosen.find(designName);
  if (found != chosen.end()) return found->second;
  return chosen.emplace(designName, chooseFamily(designName)).first->second;
}

QFont toQFont(const Font& font) {
  const QString family = familyFor(font.name());
  QFont result(family);
  result.setBold(font.bold());
  // Qt refuses a pixel size of zero or less, so such a size becomes 1.
  result.setPixelSize(std::max(1, font.size()));
  return result;
}

QColor toQColor(Color color) {
  // Red sits in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255. Higher bits are
  // dropped.
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

}  // namespace platform
