// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "IconPictures.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <algorithm>
#include <utility>

// Serves an icon's pixmaps from raw pixel resources: sizeFor picks a stored size, pictureOf loads
// it or recalls it from the cache, and pixmap scales it down when it exceeds the request. The
// constructor sorts the sizes because sizeFor's binary search, and its use of the last element as
// the largest, depend on ascending order. A clone copies the pictures read so far along with the
// pattern and sizes.
IconPictures::IconPictures(QString pattern, std::vector<int> sizes)
    : pattern_(std::move(pattern)), sizes_(std::move(sizes)) {
  std::sort(sizes_.begin(), sizes_.end());
}

void IconPictures::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                         QIcon::State state) {
  painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
}

// A picture is never enlarged: with sizes 16 and 32, a 24x24 request scales the 32 picture down,
// while a 64x64 request gets it unscaled.
QPixmap IconPictures::pixmap(const QSize& size, QIcon::Mode, QIcon::State) {
  if (sizes_.empty() || size.isEmpty()) return {};
  const QPixmap& picture = pictureOf(sizeFor(size));
  if (picture.width() <= size.width() && picture.height() <= size.height()) return picture;
  return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QSize IconPictures::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
  if (sizes_.empty() || size.isEmpty()) return {};
  const int side = std::min({sizeFor(size), size.width(), size.height()});
  return {side, side};
}

QList<QSize> IconPictures::availableSizes(QIcon::Mode, QIcon::State) {
  QList<QSize> sizes;
  for (const int size : sizes_) sizes.append(QSize(size, size));
  return sizes;
}

QIconEngine* IconPictures::clone() const { return new IconPictures(*this); }

QString IconPictures::key() const { return QStringLiteral("IconPictures"); }

int IconPictures::sizeFor(const QSize& size) const {
  const int wanted = std::max(size.width(), size.height());
  const auto found = std::lower_bound(sizes_.begin(), sizes_.end(), wanted);
  return found == sizes_.end() ? sizes_.back() : *found;
}

// The pictures are kept uncompressed in the program, so their words are read
// where they lie, copied once, into the pixmap.
const QPixmap& IconPictures::pictureOf(int size) {
  const auto known = read_.find(size);
  if (known != read_.end()) return known->second;
  const QByteArray words = QResource(pattern_.arg(size)).uncompressedData();
  QPixmap picture;
  // Size 16 needs exactly 16 * 16 * 4 = 1024 bytes. Any other length leaves a null pixmap, which
  // is cached too, so the resource is not tried again.
  if (words.size() == qsizetype{size} * size * 4) {
    picture = QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(words.constData()), size,
                                        size, size * 4, QImage::Format_ARGB32_Premultiplied));
  }
  return read_.emplace(size, picture).first->second;
}
