// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "PictureCache.h"

#include <QCoreApplication>

namespace platform {
namespace {

// In kibibytes: some twenty pictures of a 200-pixel letter.
constexpr qsizetype kCapacityKiB = 4 * 1024;

qsizetype costOf(const QPixmap& picture) {
  return std::max<qsizetype>(1, qsizetype{picture.width()} * picture.height() * 4 / 1024);
}

}  // namespace

PictureCache::PictureCache() : drawings_(kCapacityKiB) {}

PictureCache& PictureCache::shared() {
  static PictureCache cache;
  return cache;
}

void PictureCache::keep(const QByteArray& look, const Drawing& drawing) {
  // Pixmaps must not outlive the application that made them.
  if (!emptiedAtExit_) {
    qAddPostRoutine([] {
      shared().clear();
      shared().emptiedAtExit_ = false;
    });
    emptiedAtExit_ = true;
  }
  drawings_.insert(look, new Drawing(drawing), costOf(drawing.picture));
}

}  // namespace platform
