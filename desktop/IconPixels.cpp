// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// Writes a PNG's pixels as a picture of the window icon holds them on the
// screen, premultiplied 32-bit ARGB words in this machine's byte order, row
// after row, so that the game shows its icon without decoding a PNG for each
// size the window system takes.
//
//   icon_pixels IN.png OUT

#include <QFile>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: icon_pixels IN.png OUT\n", stderr);
    return 2;
  }
  QImage picture(QString::fromLocal8Bit(argv[1]), "png");
  if (picture.isNull()) {
    std::fprintf(stderr, "icon_pixels: cannot read %s as a PNG\n", argv[1]);
    return 1;
  }
  picture.convertTo(QImage::Format_ARGB32_Premultiplied);
  QFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[2]);
    return 1;
  }
  const qint64 rowBytes = qint64{picture.width()} * 4;
  for (int y = 0; y < picture.height(); ++y) {
    if (out.write(reinterpret_cast<const char*>(picture.constScanLine(y)), rowBytes) != rowBytes) {
      std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[2]);
      return 1;
    }
  }
  return out.flush() ? 0 : 1;
}
