// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// What Qt's font matching is asked for while it lives: each font that text is
// measured or laid out in is matched, even when its engine is already loaded.
class FontRequests {
 public:
  FontRequests();
  ~FontRequests();
  FontRequests(const FontRequests&) = delete;
  FontRequests& operator=(const FontRequests&) = delete;

  struct Request {
    QString family;
    int stretch = 0;  // 0 where none was asked
  };
  const QList<Request>& requests() const;
  bool asked(const QString& family) const;

 private:
  QtMessageHandler before_;
};
