// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Label.h"

#include <cstring>

#include "Application.h"
#include "FieldWidget.h"
#include "LabelWidget.h"
#include "QtText.h"
#include "ShownText.h"
#include "View.h"

namespace platform {
namespace {

std::unique_ptr<View> viewOf(const Label& label, const Container& parent) {
  if (FieldWidget* const field = fieldOf(parent))
    return std::make_unique<LabelSprite>(*field, label);
  return std::make_unique<LabelView>(label);
}

}  // namespace

Label::Label(AnsiString name, Container& parent)
    : Control(std::move(name), parent), color_(parent.backgroundColor()) {
  attach(viewOf(*this, parent));
}

void Label::setCaption(const AnsiString& caption) {
  const AnsiString text(caption.c_str(), std::strlen(caption.c_str()));
  if (text == caption_) return;
  caption_ = text;
  adjustSize();
  redraw();
}

void Label::setAutoSize(bool autoSize) {
  settle();
  autoSize_ = autoSize;
  adjustSize();
}

void Label::setAlignment(Alignment alignment) {
  alignment_ = alignment;
  redraw();
}

void Label::fontChanged() {
  Control::fontChanged();
  adjustSize();
  redraw();
}

void Label::redraw() { view().invalidate(); }

// Each font property and the caption change one at a time; measuring after
// each would look up fonts at sizes the label never shows.
void Label::adjustSize() {
  if (autoSize_ && !leftUntilShown(sizeStale_)) takeMeasuredSize();
}

void Label::settleDeferred() {
  Control::settleDeferred();
  if (!sizeStale_) return;
  sizeStale_ = false;
  takeMeasuredSize();
}

// A label in a form takes the size of the text it shows, in the player's
// language; a letter in the field, of its own byte.
void Label::takeMeasuredSize() {
  const AnsiString shown = fieldOf(parent()) ? caption_ : fromQString(shownText(caption_));
  const TextExtent extent = application().services().measurer.measure(shown, font());
  setBounds(left(), top(), extent.width, extent.height);
}

}  // namespace platform
