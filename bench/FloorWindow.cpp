// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// What play_cost measures the game against: the plainest Qt window doing the
// same visible work.
//
//   play_cost_floor --field SPEED   a 641 x 233 teal field with one 200-pixel
//                                   letter moving SPEED pixels 50 times a second
//   play_cost_floor --bare W H      a window of W x H that only stands there,
//                                   showing a line in each of the game's three
//                                   faces: gothic and mincho captions and a
//                                   200-pixel brush letter

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kFieldWidth = 641;
constexpr int kFieldHeight = 233;
constexpr int kStepMs = 20;

QWidget* makeField() {
  auto* const field = new QWidget;
  field->setFixedSize(kFieldWidth, kFieldHeight);
  QPalette palette = field->palette();
  palette.setColor(QPalette::Window, QColor(0, 128, 128));
  field->setPalette(palette);
  field->setAutoFillBackground(true);
  return field;
}

// Drawn once, as the game draws each letter once, so a step only copies it.
QPixmap letterPicture() {
  QFont font("KouzanBrushFont");
  font.setPixelSize(200);
  const QFontMetrics metrics(font);
  QPixmap picture(metrics.horizontalAdvance('W'), 200);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setFont(font);
  painter.drawText(picture.rect(), Qt::AlignCenter, "W");
  return picture;
}

QLabel* makeLetter(QWidget& field) {
  auto* const letter = new QLabel(&field);
  letter->setPixmap(letterPicture());
  letter->adjustSize();
  letter->move(kFieldWidth, 8);
  return letter;
}

// Never inlined, so that callgrind counts its calls as the floor's steps in an
// optimised build too, as it counts the game's motion handler.
[[gnu::noinline]] void step(QLabel& letter, int speed) {
  const int left = letter.x() - speed;
  letter.move(left + letter.width() < 0 ? kFieldWidth : left, letter.y());
}

// What the game's window shows at its start, in the faces it shows it in, so
// that a start-up measured against this window is the game's own work and not
// the loading of fonts any window of the game would need.
void showFaces(QWidget& window) {
  const struct {
    const char* family;
    int pixels;
    const char* text;
    int left, top;
  } lines[] = {{"IPAPGothic", 20, "経過時間 ：", 8, 32},
               {"IPAPMincho", 20, "0", 112, 32},
               {"KouzanBrushFont", 200, "L", 8, 64}};
  for (const auto& line : lines) {
    auto* const label = new QLabel(QString::fromUtf8(line.text), &window);
    QFont font(line.family);
    font.setPixelSize(line.pixels);
    label->setFont(font);
    label->adjustSize();
    label->move(line.left, line.top);
  }
}

int usage() {
  std::fputs("usage: play_cost_floor --field SPEED | --bare WIDTH HEIGHT\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "--field") == 0) {
    const int speed = std::atoi(argv[2]);
    QWidget* const field = makeField();
    QLabel* const letter = makeLetter(*field);
    QTimer motion;
    motion.setTimerType(Qt::PreciseTimer);
    QObject::connect(&motion, &QTimer::timeout, [letter, speed] { step(*letter, speed); });
    motion.start(kStepMs);
    field->show();
    const int result = QApplication::exec();
    delete field;
    return result;
  }
  if (argc == 4 && std::strcmp(argv[1], "--bare") == 0) {
    QWidget window;
    window.setFixedSize(std::atoi(argv[2]), std::atoi(argv[3]));
    showFaces(window);
    window.show();
    return QApplication::exec();
  }
  return usage();
}
