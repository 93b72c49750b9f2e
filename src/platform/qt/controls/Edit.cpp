// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Edit.h"

#include <QGuiApplication>
#include <QLineEdit>

#include "LabelWidget.h"
#include "QtFonts.h"
#include "QtText.h"
#include "View.h"
#include "Widgets.h"

namespace platform {
namespace {
QLineEdit& lineOf(const Edit& edit) { return static_cast<QLineEdit&>(*widgetOf(edit)); }

// A line edit lays out its empty line at once, in the application's font,
// before it takes its own: made in its own font, it loads no face for that.
// Only the font a default QFont stands for changes, and only meanwhile: no
// widget is told, and the fonts Qt keeps for classes of widgets stay.
QLineEdit* lineIn(const QFont& font) {
  const QFont application = QGuiApplication::font();
  QGuiApplication::setFont(font);
  auto* const line = new QLineEdit;
  QGuiApplication::setFont(application);
  return line;
}

}  // namespace

Edit::Edit(AnsiString name, Container& parent) : Control(std::move(name), parent) {
  auto* const line = lineIn(toQFont(font()));
  line->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(line, &QLineEdit::textEdited, line, [this] { fire(OnChange, this); });
  attach(std::make_unique<View>(line));
  // Known to a screen reader by the label made just before it, the caption beside it.
  if (const LabelWidget* const caption = LabelWidget::before(*line))
    line->setAccessibleName(caption->shownText());
}

AnsiString Edit::text() const { return fromQString(lineOf(*this).text()); }

void Edit::setText(const AnsiString& text) {
  lineOf(*this).setText(toQString(text));
  fire(OnChange, this);
}

}  // namespace platform
