// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QIconEngine>
#include <QPixmap>
#include <QString>
#include <map>
#include <vector>

// An icon of one square picture a size, its premultiplied 32-bit ARGB words
// in this machine's byte order row after row, each read the first time it is
// asked for, so that a start pays only for the sizes the window system
// takes (none, where it shows no window icons). A picture of a size between
// two is the next larger one scaled down, as an icon of pictures gives it.
class IconPictures : public QIconEngine {
 public:
  // `pattern` names the file of each size by one "%1" for the size.
  IconPictures(QString pattern, std::vector<int> sizes);

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
  QIconEngine* clone() const override;
  QString key() const override;

 private:
  // The smallest size at least as large as asked, or the largest there is.
  int sizeFor(const QSize& size) const;
  const QPixmap& pictureOf(int size);

  QString pattern_;
  std::vector<int> sizes_;
  std::map<int, QPixmap> read_;
};
