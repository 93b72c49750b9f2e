// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSize>

#include "AnsiString.h"
#include "Color.h"
#include "Label.h"

namespace platform {

// A label's text drawn once into a picture of the label's size, and drawn
// afresh only when the caption, font, colours, alignment or size change,
// since a 200-pixel brush glyph is far too slow to draw from its outline on
// every motion step.
class LabelPicture {
 public:
  // Where a look drawn before comes from: the cache every label shares, or
  // a fresh drawing each time, for a picture to check the others against.
  enum class Source { SharedCache, FreshDrawing };
  // A caption in a form is shown in the player's language; a letter in the
  // field is the practice text's own byte.
  enum class Words { AsCaptioned, Translated };
  explicit LabelPicture(Source source = Source::SharedCache, Words words = Words::AsCaptioned)
      : source_(source), words_(words) {}

  const QPixmap& of(const Label& label, QSize size);
  // The same picture as an image, as the field hands pictures on.
  const QImage& imageOf(const Label& label, QSize size);
  // Where the picture last drawn shows anything but the label's colour.
  const QRect& ink() const { return ink_; }

 private:
  struct Look {
    AnsiString caption;
    AnsiString fontName;
    int fontSize = 0;
    Color fontColor = 0;
    bool bold = false;
    Color background = 0;
    Label::Alignment alignment = Label::Alignment::Left;
    QSize size;
    Words words = Words::AsCaptioned;
  };
  Look lookOf(const Label& label, QSize size) const;
  bool showsLookOf(const Label& label, QSize size) const;
  static QByteArray keyOf(const Look& look);
  void render(const Label& label);
  void draw(const Label& label);

  Source source_;
  Words words_;
  Look drawn_;
  QPixmap picture_;
  QImage image_;
  QRect ink_;
};

}  // namespace platform
