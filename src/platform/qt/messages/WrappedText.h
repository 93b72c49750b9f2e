// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QTextLayout>
#include <QWidget>

namespace platform {

// A box's message: on one line while it fits in the width given, else
// broken into lines no wider than that, between words where the text has
// them and between any two characters where it has none (Japanese, a long
// file name). It takes the size of the text it holds.
class WrappedText final : public QWidget {
 public:
  WrappedText(const QString& text, int widestLine, QWidget* parent);

  const QString& text() const { return text_; }
  int lineCount() const { return layout_.lineCount(); }
  QSize sizeHint() const override { return textSize_; }
  QSize minimumSizeHint() const override { return textSize_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QTextLayout layout_;
  QSize textSize_;
};

}  // namespace platform
