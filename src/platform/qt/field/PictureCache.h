// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QCache>
#include <QPixmap>
#include <QRect>

namespace platform {

// A label's picture as drawn, with where its ink lies.
struct Drawing {
  QPixmap picture;
  QRect ink;
};

// The drawings of recent looks, shared by every label: a letter that turns
// red and back, or a caption that comes round again, is copied, not drawn.
// Kept to a few megabytes, the oldest going first; emptied before Qt goes.
class PictureCache {
 public:
  static PictureCache& shared();
  const Drawing* find(const QByteArray& look) const { return drawings_.object(look); }
  void keep(const QByteArray& look, const Drawing& drawing);
  void clear() { drawings_.clear(); }

 private:
  PictureCache();
  QCache<QByteArray, Drawing> drawings_;
  bool emptiedAtExit_ = false;
};

}  // namespace platform
