// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QStringList>

#include "AnsiString.h"
#include "Color.h"
#include "Label.h"

namespace platform {

// A label's text drawn once into a picture of the label's size, in the
// device pixels of a screen's pixel ratio, and drawn afresh only when the
// caption, font, colours, alignment, size or ratio change, since a 200-pixel
// brush glyph is far too slow to draw from its outline on every motion step.
class LabelPicture {
 public:
  // Where a look drawn before comes from: the cache every label shares, or
  // a fresh drawing each time, for a picture to check the others against.
  enum class Source { SharedCache, FreshDrawing };
  // A caption in a form is shown in the player's language, placed as Qt
  // places a line of text in a rectangle; a letter in the field is the
  // practice text's own byte, standing on its font's ascent in whole pixels.
  enum class Words { AsCaptioned, Translated };
  explicit LabelPicture(Source source = Source::SharedCache, Words words = Words::AsCaptioned)
      : source_(source), words_(words) {}

  const QPixmap& of(const Label& label, QSize size, qreal ratio);
  // The same picture as an image, as the field hands pictures on.
  const QImage& imageOf(const Label& label, QSize size, qreal ratio);
  // Where the picture last drawn shows anything but the label's colour, in
  // the label's own pixels.
  const QRect& ink() const { return ink_; }

  // The font a label's lines are drawn in when the label is `width` wide: its
  // own, its em at the character height. The installed faces stand in for the
  // designed ones and run wider in places, and a counter keeps its rectangle
  // whatever number it shows, so a line wider than its label is narrowed until
  // it fits rather than cut off at the label's edge.
  static QFont fontFor(const Label& label, const QStringList& lines, int width);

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
    qreal ratio = 1;
    Words words = Words::AsCaptioned;
  };
  Look lookOf(const Label& label, QSize size, qreal ratio) const;
  // The lines a label shows: its caption's, in the player's language in a form.
  QStringList linesOf(const Label& label) const;
  bool showsLookOf(const Label& label, QSize size, qreal ratio) const;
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
