// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "RecordsWindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <unordered_map>

#include "QtFonts.h"
#include "QtText.h"
#include "RecordTroubleTexts.h"
#include "RecordsChart.h"
#include "ReplacingFile.h"
#include "ShownText.h"

namespace platform {
namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 640;
constexpr int kFontPixels = 14;
// Still read at a glance, the size of a common desktop's small letters.
constexpr int kLeastFontPixels = 9;
// What a window manager's frame takes across: a border on each side.
constexpr int kFrameWidth = 16;
// Each table shows at least a heading and this many rows, when the records
// stand one over another and scroll.
constexpr int kRowsInSight = 4;
constexpr auto kEveryStage = static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max());

QString outcomeText(StageOutcome outcome) {
  switch (outcome) {
    case StageOutcome::Lost:
      return QCoreApplication::translate("Brellik", "そこまで");
    case StageOutcome::Cleared:
      return QCoreApplication::translate("Brellik", "クリア");
    case StageOutcome::AllCleared:
      return QCoreApplication::translate("Brellik", "オールクリア");
    case StageOutcome::TimeUp:
      return QCoreApplication::translate("Brellik", "６０秒経過");
    case StageOutcome::WindowClosed:
      break;
  }
  return QCoreApplication::translate("Brellik", "途中で閉じた");
}

QString letterText(unsigned char letter) {
  if (const std::optional<std::string> shown = shownLetter(letter))
    return QString::fromStdString(*shown);
  switch (letter) {
    case ' ':
      return QCoreApplication::translate("Brellik", "空白");
    case '\t':
      return QCoreApplication::translate("Brellik", "タブ");
    case '\r':
    case '\n':
      return QCoreApplication::translate("Brellik", "改行");
    default:
      return QStringLiteral("0x") + QString::number(letter, 16).rightJustified(2, '0').toUpper();
  }
}

// Qt's item views draw all they show anew whenever the window is activated
// or deactivated, where any other widget does only when the palette's active
// and inactive colours differ: the activation that a window manager gives
// the window just after its first frame had every table and heading drawn a
// second time, the same. They keep the other widgets' rule.
class DrawnAnewOnlyWhenActivationShows final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::WindowActivate && event->type() != QEvent::WindowDeactivate)
      return false;
    return static_cast<const QWidget*>(watched)->palette().isEqual(QPalette::Active,
                                                                   QPalette::Inactive);
  }
};

QTableWidget* makeTable(QWidget* parent, const char* name, const QStringList& headings) {
  auto* const table = new QTableWidget(0, static_cast<int>(headings.size()), parent);
  // Installed after the view's own filter of its viewport, so it comes first.
  auto* const activation = new DrawnAnewOnlyWhenActivationShows(table);
  table->viewport()->installEventFilter(activation);
  table->horizontalHeader()->viewport()->installEventFilter(activation);
  table->setObjectName(QLatin1String(name));
  table->setHorizontalHeaderLabels(headings);
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setWordWrap(false);
  // One stop on the way round the window by Tab; the arrows move within it.
  table->setTabKeyNavigation(false);
  // Each fill sets the columns as wide as their headings and widest cells,
  // once for what the table holds: measured again at every layout, as a
  // window being resized lays out at every step, they would cost more than
  // the rest of the step.
  return table;
}

// The columns as wide as their headings and widest cells, and the table at
// least as wide as they are with its frame and a vertical scroll bar, so
// that a window with little room shrinks the chart rather than a table.
void fitColumns(QTableWidget& table);

void fitToColumns(QTableWidget& table) {
  fitColumns(table);
  table.setMinimumWidth(table.horizontalHeader()->length() + 2 * table.frameWidth() +
                        table.verticalScrollBar()->sizeHint().width());
}

// When the records stand one over another and scroll, a table squeezed to a
// scroll bar would show no row: it keeps its heading and a few rows.
void keepRowsInSight(QTableWidget& table) {
  table.setMinimumHeight(table.horizontalHeader()->sizeHint().height() +
                         kRowsInSight * table.verticalHeader()->defaultSectionSize() +
                         2 * table.frameWidth());
}

QLabel* makeHeading(QWidget* parent, const char* name, const QString& text) {
  auto* const heading = new QLabel(text, parent);
  heading->setObjectName(QLatin1String(name));
  QFont font = heading->font();
  font.setBold(true);
  heading->setFont(font);
  return heading;
}

// A screen reader names the table by the heading over it.
QLabel* headingOf(QTableWidget& table, QLabel* heading) {
  table.setAccessibleName(heading->text());
  return heading;
}

// Each column as wide as its heading and its widest cell. Qt's own fit has
// the style lay out every cell, and laying out a text costs about as much
// (for the latest stages more than the rest of the window's filling): the
// sum of its letters' advances, which the font keeps, finds the widest cell
// of each column, and only that one is laid out. The cells share the
// table's font and hold text alone, so the widest text makes the widest cell.
// Each letter's advance is asked of the font once: the cells share a few
// dozen letters, and each asking finds the letter's engine anew.
class LetterAdvances {
 public:
  explicit LetterAdvances(const QFont& font) : metrics_(font) {}

  int of(const QString& text) {
    int advance = 0;
    for (const QChar letter : text) advance += of(letter);
    return advance;
  }

 private:
  int of(QChar letter) {
    const auto [known, added] = advances_.try_emplace(letter.unicode(), 0);
    if (added) known->second = metrics_.horizontalAdvance(letter);
    return known->second;
  }

  QFontMetrics metrics_;
  std::unordered_map<char16_t, int> advances_;
};

void fitColumns(QTableWidget& table) {
  LetterAdvances advances(table.font());
  QHeaderView& header = *table.horizontalHeader();
  for (int column = 0; column < table.columnCount(); ++column) {
    int widest = -1;
    int widestRow = -1;
    for (int row = 0; row < table.rowCount(); ++row) {
      const int advance = advances.of(table.item(row, column)->text());
      if (advance <= widest) continue;
      widest = advance;
      widestRow = row;
    }
    // As QTableView's own fit: the grid takes a pixel beside the cell.
    const int cell = widestRow < 0
                         ? 0
                         : table.sizeHintForIndex(table.model()->index(widestRow, column)).width() +
                               (table.showGrid() ? 1 : 0);
    header.resizeSection(column, std::max(cell, header.sectionSizeHint(column)));
  }
}

// A row of cells, numbers to the right, words to the left.
void putRow(QTableWidget& table, int row, const QStringList& cells, int firstWordsColumn = -1) {
  for (int column = 0; column < cells.size(); ++column) {
    auto* const item = new QTableWidgetItem(cells.at(column));
    const bool words = column == 0 || column == firstWordsColumn;
    item->setTextAlignment(Qt::AlignVCenter | (words ? Qt::AlignLeft : Qt::AlignRight));
    table.setItem(row, column, item);
  }
}

}  // namespace

RecordsWindow::RecordsWindow(std::filesystem::path file, LevelNumber levelNumber, QWidget* parent)
    : QWidget(parent),
      file_(std::move(file)),
      levelNumber_(std::move(levelNumber)),
      pages_(new QStackedWidget(this)),
      emptyState_(new QLabel(this)),
      export_(new QPushButton(QCoreApplication::translate("Brellik", "CSVに書き出す…"), this)) {
  // A dialog to X, so that it may declare an owner there too.
  setWindowFlag(Qt::Dialog);
  setWindowTitle(QCoreApplication::translate("Brellik", "記録"));
  QFont font(familyFor(toAnsi("ＭＳ Ｐゴシック")));
  font.setPixelSize(kFontPixels);
  setFont(font);
  emptyState_->setObjectName(QStringLiteral("emptyState"));
  emptyState_->setAlignment(Qt::AlignCenter);
  emptyState_->setWordWrap(true);
  emptyState_->setText(QCoreApplication::translate(
      "Brellik", "まだ記録がありません。ステージを遊ぶと、ここに記録が残ります。"));
  pages_->addWidget(emptyState_);
  records_ = makeRecordsPage();
  pages_->addWidget(records_);

  auto* const close = new QPushButton(QCoreApplication::translate("Brellik", "閉じる"), this);
  close->setObjectName(QStringLiteral("close"));
  export_->setObjectName(QStringLiteral("export"));
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(export_, &QPushButton::clicked, this, [this] { askAndExport(); });
  auto* const escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  auto* const buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(export_);
  buttons->addWidget(close);
  auto* const layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addLayout(buttons);
  resize(kWidth, kHeight);
  load();
}

RecordsWindow::~RecordsWindow() = default;

QWidget* RecordsWindow::makeRecordsPage() {
  auto* const page = new QWidget(pages_);
  recent_ = makeTable(page, "recentStages",
                      {QCoreApplication::translate("Brellik", "日時"),
                       QCoreApplication::translate("Brellik", "レベル"),
                       QCoreApplication::translate("Brellik", "スピード"),
                       QCoreApplication::translate("Brellik", "テキスト"),
                       QCoreApplication::translate("Brellik", "秒数"),
                       QCoreApplication::translate("Brellik", "文字数"),
                       QCoreApplication::translate("Brellik", "ミス"),
                       QCoreApplication::translate("Brellik", "結果"),
                       QCoreApplication::translate("Brellik", "文字／分")});
  levels_ = makeTable(page, "levelStandings",
                      {QCoreApplication::translate("Brellik", "レベル"),
                       QCoreApplication::translate("Brellik", "ステージ"),
                       QCoreApplication::translate("Brellik", "最高 文字／分"),
                       QCoreApplication::translate("Brellik", "平均 文字／分")});
  // The two small tables show every column; the chart takes what is left.
  levels_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  missed_ = makeTable(page, "mostMissed",
                      {QCoreApplication::translate("Brellik", "文字"),
                       QCoreApplication::translate("Brellik", "ミス")});

  auto* const levelColumn = new QVBoxLayout;
  levelColumn->addWidget(
      headingOf(*levels_, makeHeading(page, "levelsHeading",
                                      QCoreApplication::translate("Brellik", "レベルごとの成績"))));
  levelColumn->addWidget(levels_);
  auto* const missedColumn = new QVBoxLayout;
  missedColumn->addWidget(
      headingOf(*missed_, makeHeading(page, "missedHeading",
                                      QCoreApplication::translate("Brellik", "よく間違える文字"))));
  missedColumn->addWidget(missed_);
  lower_ = new QHBoxLayout;
  missed_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  lower_->addLayout(levelColumn);
  lower_->addLayout(missedColumn);
  lower_->addWidget(makeChartBox(), 1);

  auto* const layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(
      headingOf(*recent_, makeHeading(page, "recentHeading",
                                      QCoreApplication::translate("Brellik", "最近のステージ"))));
  layout->addWidget(recent_, 1);
  layout->addLayout(lower_, 1);
  return page;
}

QWidget* RecordsWindow::makeChartBox() {
  auto* const box = new QWidget(this);
  chooser_ = new QComboBox(box);
  chooser_->setObjectName(QStringLiteral("levelChooser"));
  chart_ = new RecordsChart(box);
  chart_->setObjectName(QStringLiteral("chart"));
  auto* const chooserRow = new QHBoxLayout;
  QLabel* const heading = makeHeading(
      box, "chartHeading", QCoreApplication::translate("Brellik", "文字／分とミスの移り変わり"));
  // Where the room is short, the heading takes two lines before a table is cut.
  heading->setWordWrap(true);
  chooserRow->addWidget(heading, 1);
  chooserRow->addWidget(chooser_);
  auto* const layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(chooserRow);
  layout->addWidget(chart_, 1);
  connect(chooser_, &QComboBox::currentIndexChanged, this, [this](int n) { chartLevel(n); });
  return box;
}

void RecordsWindow::placeOver(const QWidget* owner) {
  const QScreen* const screen =
      owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  fitWithin(room.width() - kFrameWidth);
  // As designed within nine tenths of the screen, and at least as wide as the tables need.
  const QSize size =
      QSize(kWidth, kHeight).boundedTo(room.size() * 9 / 10).expandedTo(minimumSizeHint());
  resize(size);
  const QPoint centre = owner != nullptr ? owner->frameGeometry().center() : room.center();
  QRect placed(QPoint(), size);
  placed.moveCenter(centre);
  placed.moveLeft(std::clamp(placed.left(), room.left(), room.right() - size.width()));
  placed.moveTop(std::clamp(placed.top(), room.top(), room.bottom() - size.height()));
  move(placed.topLeft());
}

void RecordsWindow::fitWithin(int width) {
  // Measured with the style's frames and scroll bars, as it will be shown.
  ensurePolished();
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  for (int pixels = kFontPixels;; --pixels) {
    setLetterPixels(pixels);
    lower_->setDirection(QBoxLayout::LeftToRight);
    if (neededWidth() <= width) return;
    lower_->setDirection(QBoxLayout::TopToBottom);
    if (neededWidth() + scrollBar <= width || pixels == kLeastFontPixels) break;
  }
  scrollRecords();
}

int RecordsWindow::neededWidth() const {
  const QMargins margins = layout()->contentsMargins();
  return records_->minimumSizeHint().width() + margins.left() + margins.right();
}

// Stacked, the records are too high for most screens: they scroll up and
// down within the window, each table keeping a few rows in sight. Only
// then, as a scroll area lays out what it holds at its preferred height.
void RecordsWindow::scrollRecords() {
  for (QTableWidget* const table : {recent_, levels_, missed_}) keepRowsInSight(*table);
  const int shown = pages_->currentIndex();
  const int index = pages_->indexOf(records_);
  pages_->removeWidget(records_);
  auto* const scroller = new QScrollArea;
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setFocusPolicy(Qt::NoFocus);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->setWidgetResizable(true);
  scroller->setWidget(records_);
  // Room kept for the scroll bar, so that one coming narrows no table.
  scroller->setMinimumWidth(records_->minimumSizeHint().width() +
                            scroller->verticalScrollBar()->sizeHint().width());
  pages_->insertWidget(index, scroller);
  pages_->setCurrentIndex(shown);
}

// The tables' columns are measured for their letters, so each is fitted anew.
void RecordsWindow::setLetterPixels(int pixels) {
  if (font().pixelSize() == pixels) return;
  QFont smaller = font();
  smaller.setPixelSize(pixels);
  setFont(smaller);
  for (QTableWidget* const table : {recent_, levels_, missed_}) fitToColumns(*table);
}

// The window's first frame, which the player waits for, shows the chart's
// axes and legend at once and its series in the frame after.
void RecordsWindow::showEvent(QShowEvent* event) {
  if (!openedOnScreen_) chart_->drawSeriesAfterNextFrame();
  openedOnScreen_ = true;
  QWidget::showEvent(event);
}

bool RecordsWindow::showsRecords() const { return pages_->currentIndex() == 1; }

void RecordsWindow::load() {
  pages_->setCurrentIndex(0);
  export_->setEnabled(false);
  RecordBook::Opened opened = RecordBook::openToRead(file_);
  if (opened.trouble) return showTrouble(*opened.trouble);
  if (!opened.book) return;
  book_ = std::move(opened.book);
  std::optional<RecordTrouble> trouble;
  // The table shows no letter: reading each stage's would cost a query a row.
  const std::vector<StageRecord> recent =
      book_->recent(kRecentStages, trouble, RecordBook::PerLetter::Without);
  if (trouble) return showTrouble(*trouble);
  const std::vector<RecordBook::LevelStanding> standings = book_->standings(trouble);
  if (trouble) return showTrouble(*trouble);
  const std::vector<RecordBook::LetterMisses> letters = book_->mostMissed(kMostMissed, trouble);
  if (trouble) return showTrouble(*trouble);
  if (recent.empty()) return;
  fillRecent(recent);
  fillLevels(standings);
  fillMissed(letters);
  pages_->setCurrentIndex(1);
  export_->setEnabled(true);
  // The level played last is the one the player most likely wants to see.
  const int latest = chooser_->findData(recent.front().levelIndex);
  {
    // Charted once below, not also as the chooser tells of its new index.
    const QSignalBlocker quiet(chooser_);
    chooser_->setCurrentIndex(std::max(latest, 0));
  }
  chartLevel(chooser_->currentIndex());
}

void RecordsWindow::fillRecent(const std::vector<StageRecord>& stages) {
  recent_->setRowCount(static_cast<int>(stages.size()));
  int row = 0;
  for (const StageRecord& stage : stages) {
    const QString started = QDateTime::fromSecsSinceEpoch(stage.startedUtc)
                                .toLocalTime()
                                .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    putRow(*recent_, row++,
           {started, QString::number(levelNumber_(stage.levelIndex)), QString::number(stage.speed),
            QString::number(stage.textNo), QString::number(stage.secondsPlayed),
            QString::number(stage.lettersTyped), QString::number(stage.misses),
            outcomeText(stage.outcome), figureText(stage.lettersPerMinute())},
           7);
  }
  fitToColumns(*recent_);
}

void RecordsWindow::fillLevels(const std::vector<RecordBook::LevelStanding>& standings) {
  levels_->setRowCount(static_cast<int>(standings.size()));
  const QSignalBlocker quiet(chooser_);
  chooser_->clear();
  int row = 0;
  for (const RecordBook::LevelStanding& level : standings) {
    const QString number = QString::number(levelNumber_(level.levelIndex));
    putRow(
        *levels_, row++,
        {number, QString::number(level.stages), figureText(level.best), figureText(level.average)});
    chooser_->addItem(QCoreApplication::translate("Brellik", "レベル %1").arg(number),
                      level.levelIndex);
  }
  fitToColumns(*levels_);
}

void RecordsWindow::fillMissed(const std::vector<RecordBook::LetterMisses>& letters) {
  missed_->setRowCount(static_cast<int>(letters.size()));
  int row = 0;
  for (const RecordBook::LetterMisses& letter : letters)
    putRow(*missed_, row++, {letterText(letter.letter), QString::number(letter.misses)});
  fitToColumns(*missed_);
}

void RecordsWindow::showTrouble(const RecordTrouble& trouble) {
  book_.reset();
  pages_->setCurrentIndex(0);
  export_->setEnabled(false);
  emptyState_->setText(shownText(readingTroubleMessage(trouble, file_)));
}

void RecordsWindow::chartLevel(int chooserIndex) {
  if (!book_ || chooserIndex < 0) return chart_->setStages({});
  std::optional<RecordTrouble> trouble;
  std::vector<StageRecord> stages =
      book_->ofLevel(chooser_->itemData(chooserIndex).toInt(), kChartedStages, trouble);
  if (trouble) return showTrouble(*trouble);
  chart_->setStages(std::move(stages));
}

bool RecordsWindow::exportTo(const std::filesystem::path& target) {
  if (!book_) return false;
  std::optional<RecordTrouble> trouble;
  std::vector<StageRecord> stages = book_->recent(kEveryStage, trouble);
  if (trouble) return false;
  std::reverse(stages.begin(), stages.end());
  const std::unique_ptr<ReplacingFile> csv = ReplacingFile::create(target);
  if (!csv) return false;
  csv->append(recordsCsv(stages, levelNumber_));
  return csv->commit();
}

void RecordsWindow::askAndExport() {
  const QString title = QCoreApplication::translate("Brellik", "CSVに書き出す");
  const QString target =
      QFileDialog::getSaveFileName(this, title, QDir::home().filePath("brellik-records.csv"),
                                   QCoreApplication::translate("Brellik", "CSV ファイル (*.csv)"));
  if (target.isEmpty()) return;
  if (!exportTo(target.toStdString()))
    QMessageBox::warning(
        this, title,
        QCoreApplication::translate("Brellik", "「%1」に書き出せませんでした。").arg(target));
}

}  // namespace platform
