// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "QtSound.h"

#include <QApplication>
#include <QSoundEffect>
#include <QUrl>

#include "FilePath.h"

namespace platform {

QtSound::QtSound() = default;
QtSound::~QtSound() = default;

QSoundEffect& QtSound::effectFor(const QString& path) {
  auto& effect = effects_[path];
  if (!effect) {
    effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(path));
  }
  return *effect;
}

void QtSound::play(const AnsiString& fileName) {
  for (auto& [path, effect] : effects_) effect->stop();
  const auto resolved = resolveExisting(fileName);
  if (!resolved) {
    QApplication::beep();
    return;
  }
  effectFor(QString::fromStdString(resolved->string())).play();
}

}  // namespace platform
