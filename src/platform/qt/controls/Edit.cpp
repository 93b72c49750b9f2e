// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Edit.h"

#include <QLineEdit>

#include "LabelWidget.h"
#include "QtText.h"
#include "View.h"
#include "Widgets.h"

namespace platform {
namespace {
QLineEdit& lineOf(const Edit& edit) { return static_cast<QLineEdit&>(*widgetOf(edit)); }
}  // namespace

Edit::Edit(AnsiString name, Container& parent) : Control(std::move(name), parent) {
  auto* const line = new QLineEdit;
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
