// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Edit.h"

#include <QLineEdit>

#include "QtText.h"

namespace platform {

// Wraps a QLineEdit, which alone holds the text, and reports changes through OnChange.
Edit::Edit(AnsiString name, Container& parent)
    : Control(std::move(name), parent), view_(new QLineEdit) {
  view_->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(view_, &QLineEdit::textEdited, view_, [this] { fire(OnChange, this); });
  attach(view_);
}

AnsiString Edit::text() const { return fromQString(view_->text()); }

void Edit::setText(const AnsiString& text) {
  view_->setText(toQString(text));
  // Qt emits textEdited for typing but not for setText(), so the event is fired by hand.
  fire(OnChange, this);
}

}  // namespace platform
