// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "RecordBook.h"
#include "RecordTroubleTexts.h"
#include "RecordsChart.h"
#include "RecordsCommand.h"
#include "RecordsCsv.h"
#include "RecordsFile.h"
#include "RecordsWindow.h"
#include "ShownText.h"
#include "StageRules.h"
#include "TempFolder.h"
#include "Translation.h"
#include "Widgets.h"

namespace {

namespace fs = std::filesystem;
using platform::RecordBook;
using platform::RecordsChart;
using platform::RecordsWindow;
using platform::StageRecord;

// 2026-01-01 00:00 UTC, 09:00 in Tokyo.
constexpr std::int64_t kNewYear = 1767225600;

StageRecord stage(int levelIndex, std::int64_t minutesLater, std::int32_t seconds,
                  std::int64_t letters, std::int64_t misses, StageOutcome outcome,
                  std::map<unsigned char, std::int64_t> byLetter = {}) {
  StageRecord record;
  record.startedUtc = kNewYear + minutesLater * 60;
  record.levelIndex = levelIndex;
  record.speed = 7;
  record.textNo = 12;
  record.secondsPlayed = seconds;
  record.lettersTyped = letters;
  record.misses = misses;
  record.outcome = outcome;
  record.missesByLetter = std::move(byLetter);
  return record;
}

void keep(const fs::path& file, const std::vector<StageRecord>& stages) {
  RecordBook::Opened opened = RecordBook::open(file);
  ASSERT_TRUE(opened.book) << opened.trouble->detail;
  for (const StageRecord& record : stages) ASSERT_FALSE(opened.book->add(record));
}

QStringList headings(const QTableWidget& table) {
  QStringList texts;
  for (int column = 0; column < table.columnCount(); ++column)
    texts << table.horizontalHeaderItem(column)->text();
  return texts;
}

QStringList rowOf(const QTableWidget& table, int row) {
  QStringList texts;
  for (int column = 0; column < table.columnCount(); ++column)
    texts << table.item(row, column)->text();
  return texts;
}

QString labelText(const QWidget& window, const char* name) {
  const auto* const label = window.findChild<QLabel*>(QLatin1String(name));
  return label == nullptr ? QStringLiteral("(none)") : label->text();
}

QString buttonText(const QWidget& window, const char* name) {
  const auto* const button = window.findChild<QPushButton*>(QLatin1String(name));
  return button == nullptr ? QStringLiteral("(none)") : button->text();
}

std::string where(const QRect& rect) {
  return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
         std::to_string(rect.width()) + "x" + std::to_string(rect.height());
}

// How much of a widget's width the widgets it lies within leave in sight.
int widthInSight(const QWidget& widget) {
  int left = 0;
  int right = widget.width();
  for (const QWidget* part = &widget; !part->isWindow(); part = part->parentWidget()) {
    left = std::max(left + part->x(), 0);
    right = std::min(right + part->x(), part->parentWidget()->width());
  }
  return std::max(right - left, 0);
}

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Local times read as they would in Tokyo, whatever the machine's zone.
class TokyoTime {
 public:
  TokyoTime() {
    if (const char* const zone = std::getenv("TZ")) before_ = zone;
    ::setenv("TZ", "Asia/Tokyo", 1);
    ::tzset();
  }
  ~TokyoTime() {
    before_.empty() ? ::unsetenv("TZ") : ::setenv("TZ", before_.c_str(), 1);
    ::tzset();
  }
  TokyoTime(const TokyoTime&) = delete;
  TokyoTime& operator=(const TokyoTime&) = delete;

 private:
  std::string before_;
};

// Six stages at two levels (index 2 is level 1, index 5 is level 4); the
// letter 'e' missed most, then a space and 'a' tied, in code order, then
// eleven letters of one miss each, of which the lowest seven in code order fit.
std::vector<StageRecord> sixStages() {
  std::map<unsigned char, std::int64_t> spread;
  for (unsigned char letter = 'k'; letter < 'k' + 10; ++letter) spread[letter] = 1;
  return {
      stage(2, 0, 30, 60, 4, StageOutcome::Lost, {{'e', 3}, {'a', 1}}),
      stage(2, 10, 30, 90, 2, StageOutcome::Cleared, {{'e', 2}, {' ', 2}}),
      stage(5, 20, 40, 120, 0, StageOutcome::Cleared),
      stage(2, 30, 0, 0, 0, StageOutcome::WindowClosed),
      stage(5, 40, 20, 20, 10, StageOutcome::Lost, spread),
      stage(2, 50, 30, 75, 3, StageOutcome::TimeUp,
            {{'a', 1}, {static_cast<unsigned char>(0xb1), 1}}),
  };
}

class RecordsWindows : public ::testing::Test {
 protected:
  fs::path file() const { return folder.path() / "records.sqlite"; }
  std::unique_ptr<RecordsWindow> window() const {
    return std::make_unique<RecordsWindow>(file(), LevelNumberOf);
  }
  void speak(const char* lang) {
    translation = std::make_unique<platform::Translation>(
        BRELLIK_CATALOGUE_DIR, platform::LocaleEnvironment{"", "", "", lang});
  }

  TokyoTime tokyo;
  TempFolder folder;
  std::unique_ptr<platform::Translation> translation;
};

// No file: the friendly line and nothing else, and no file made for it; a
// file the game laid out but never wrote a stage to reads the same.
TEST_F(RecordsWindows, NoRecordsShowTheEmptyStateAndCreateNothing) {
  for (const bool laidOut : {false, true}) {
    if (laidOut) RecordBook::open(file());
    const auto shown = window();
    EXPECT_FALSE(shown->showsRecords());
    EXPECT_EQ(shown->emptyState().text().toStdString(),
              "まだ記録がありません。ステージを遊ぶと、ここに記録が残ります。");
    EXPECT_FALSE(shown->exportButton().isEnabled());
    EXPECT_EQ(fs::exists(file()), laidOut);
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"records.sqlite"}) << "nothing left beside it";
}

// A file that cannot be read says why in place of the empty line, and is
// left exactly where and as it was.
TEST_F(RecordsWindows, AFileThatCannotBeReadSaysWhyAndStaysAsItWas) {
  const std::string garbage(8192, 'x');
  std::ofstream(file(), std::ios::binary) << garbage;
  const auto shown = window();
  EXPECT_FALSE(shown->showsRecords());
  EXPECT_EQ(shown->emptyState().text().toStdString(),
            "記録ファイル「" + file().string() + "」は壊れていて読めません。");
  EXPECT_EQ(bytesOf(file()), garbage);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// The chart opens on the level of the stage played last, wherever the
// oldest stage was played and whichever level comes first in level order.
TEST_F(RecordsWindows, ChartOpensOnTheLevelPlayedLast) {
  const std::pair<int, int> oldestAndLatest[] = {{5, 2}, {2, 5}};
  for (const auto& [oldest, latest] : oldestAndLatest) {
    fs::remove(file());
    keep(file(), {stage(oldest, 0, 30, 60, 1, StageOutcome::Lost),
                  stage(9, 10, 30, 60, 1, StageOutcome::Lost),
                  stage(latest, 20, 30, 60, 1, StageOutcome::Lost)});
    const auto shown = window();
    EXPECT_EQ(shown->levelChooser().currentData().toInt(), latest) << "oldest " << oldest;
  }
}

// A file the window cannot read for one of the reasons the records have
// lately learnt says which, in both languages.
TEST_F(RecordsWindows, FilesRefusedForSizeShapeOrTimeSayWhy) {
  const fs::path big = file();
  std::ofstream(big).close();
  fs::resize_file(big, std::uintmax_t{260} << 20);
  EXPECT_EQ(window()->emptyState().text().toStdString(),
            "記録ファイル「" + file().string() +
                "」は、記録が育つ大きさ（256 MiB）を超えているので読めません。");
  speak("en_US.UTF-8");
  EXPECT_EQ(window()->emptyState().text().toStdString(),
            "The records file “" + file().string() +
                "” is larger than records ever grow (256 MiB) and cannot be read.");
  fs::remove(file());
  keep(file(), sixStages());
  { RecordsFile(file()).run({"CREATE TRIGGER mine AFTER INSERT ON stage BEGIN SELECT 1; END"}); }
  EXPECT_EQ(window()->emptyState().text().toStdString(),
            "The records file “" + file().string() +
                "” has been reshaped by another program (triggers or views, for instance) and "
                "cannot be read.");
}

// Every text of the window, byte for byte, in the game's Japanese.
TEST_F(RecordsWindows, TextsAreTheGamesOwnJapanese) {
  keep(file(), sixStages());
  const auto shown = window();
  EXPECT_EQ(shown->windowTitle().toStdString(), "記録");
  EXPECT_EQ(labelText(*shown, "recentHeading").toStdString(), "最近のステージ");
  EXPECT_EQ(labelText(*shown, "levelsHeading").toStdString(), "レベルごとの成績");
  EXPECT_EQ(labelText(*shown, "missedHeading").toStdString(), "よく間違える文字");
  EXPECT_EQ(labelText(*shown, "chartHeading").toStdString(), "文字／分とミスの移り変わり");
  EXPECT_EQ(buttonText(*shown, "export").toStdString(), "CSVに書き出す…");
  EXPECT_EQ(buttonText(*shown, "close").toStdString(), "閉じる");
  EXPECT_EQ(headings(shown->recentStages()).join('|').toStdString(),
            "日時|レベル|スピード|テキスト|秒数|文字数|ミス|結果|文字／分");
  EXPECT_EQ(headings(shown->levelStandings()).join('|').toStdString(),
            "レベル|ステージ|最高 文字／分|平均 文字／分");
  EXPECT_EQ(headings(shown->mostMissed()).join('|').toStdString(), "文字|ミス");
  QStringList outcomes;
  for (int row = 0; row < shown->recentStages().rowCount(); ++row)
    outcomes << shown->recentStages().item(row, 7)->text();
  EXPECT_EQ(outcomes.join('|').toStdString(),
            "６０秒経過|そこまで|途中で閉じた|クリア|クリア|そこまで");
  EXPECT_EQ(shown->levelChooser().itemText(0).toStdString(), "レベル 1");
  EXPECT_EQ(shown->mostMissed().item(1, 0)->text().toStdString(), "空白");
}

// The same window under an English locale, the outcome of every kind included.
TEST_F(RecordsWindows, EnglishLocaleShowsItInEnglish) {
  speak("en_US.UTF-8");
  keep(file(), sixStages());
  keep(file(), {stage(41, 60, 30, 60, 0, StageOutcome::AllCleared)});
  const auto shown = window();
  EXPECT_EQ(shown->windowTitle(), "Records");
  EXPECT_EQ(labelText(*shown, "recentHeading"), "Recent stages");
  EXPECT_EQ(labelText(*shown, "levelsHeading"), "By level");
  EXPECT_EQ(labelText(*shown, "missedHeading"), "Letters missed most");
  EXPECT_EQ(labelText(*shown, "chartHeading"), "Letters per minute and misses over time");
  EXPECT_EQ(buttonText(*shown, "export"), "Export as CSV…");
  EXPECT_EQ(buttonText(*shown, "close"), "Close");
  EXPECT_EQ(headings(shown->recentStages()).join('|'),
            "Date|Level|Speed|Text|Seconds|Letters|Misses|Outcome|Letters/min");
  EXPECT_EQ(headings(shown->levelStandings()).join('|'),
            "Level|Stages|Best letters/min|Average letters/min");
  EXPECT_EQ(headings(shown->mostMissed()).join('|'), "Letter|Misses");
  QStringList outcomes;
  for (int row = 0; row < shown->recentStages().rowCount(); ++row)
    outcomes << shown->recentStages().item(row, 7)->text();
  EXPECT_EQ(outcomes.join('|'), "All cleared|60 seconds|Lost|Closed midway|Cleared|Cleared|Lost");
  // A stage too short for a figure shows the English mark, in the table and in the chart's words.
  EXPECT_EQ(rowOf(shown->recentStages(), 3).join('|'),
            "2026-01-01 09:30|1|7|12|0|0|0|Closed midway|-");
  shown->levelChooser().setCurrentIndex(0);
  const auto* const chart = shown->findChild<const QWidget*>("chart");
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->accessibleName(), "Letters per minute and misses over time");
  EXPECT_EQ(chart->accessibleDescription().toStdString(),
            "Stages: 4, oldest first. Letters per minute: best 180.0, last 150.0. Misses: most 4, "
            "last 3.");
  EXPECT_EQ(shown->levelChooser().itemText(0), "Level 1");
  EXPECT_EQ(shown->mostMissed().item(1, 0)->text(), "space");

  fs::remove(file());
  EXPECT_EQ(window()->emptyState().text(),
            "No records yet. Play a stage and it will be recorded here.");
}

// What the recorder says when records are off reads in English too, each
// name where the English puts it.
TEST_F(RecordsWindows, RecordsOffMessagesReadInEnglish) {
  speak("en_US.UTF-8");
  platform::RecordTrouble damaged{
      platform::RecordTrouble::Kind::Damaged, "/home/p/text/records.damaged-1.sqlite", {}};
  EXPECT_EQ(
      platform::shownText(platform::recordTroubleMessage(damaged, "/home/p/text/records.sqlite")),
      "The stage records file “/home/p/text/records.sqlite” was damaged. It has been renamed "
      "“records.damaged-1.sqlite” and kept in the same folder. The game plays on as it is, but "
      "the stages from now on are not recorded.");
  const std::pair<platform::RecordTrouble::Kind, const char*> newer[] = {
      {platform::RecordTrouble::Kind::TooLarge,
       "The stage records file “/r.sqlite” is larger than records ever grow (256 MiB)."},
      {platform::RecordTrouble::Kind::Altered,
       "The stage records file “/r.sqlite” has been reshaped by another program (triggers or "
       "views, for instance)."},
      {platform::RecordTrouble::Kind::TooSlow,
       "Reading or writing the stage records file “/r.sqlite” did not finish within a second and "
       "was stopped."},
  };
  for (const auto& [kind, says] : newer)
    EXPECT_EQ(platform::shownText(platform::recordTroubleMessage(
                  platform::RecordTrouble{kind, {}, {}}, "/r.sqlite")),
              QString::fromStdString(
                  std::string(says) +
                  " The game plays on as it is, but the stages from now on are not recorded."));
  const platform::RecordTrouble full{platform::RecordTrouble::Kind::DiskFull, {}, {}};
  EXPECT_EQ(platform::shownText(platform::recordTroubleMessage(full, "/r.sqlite")),
            "There is no room left on the disk to write the stage records file “/r.sqlite”. The "
            "game plays on as it is, but the stages from now on are not recorded.");
}

// The tables as the file holds them: newest first, local time, each
// level's best and average over the stages that lasted a second, and the
// ten letters missed most.
TEST_F(RecordsWindows, TablesShowTheStagesTheFileHolds) {
  keep(file(), sixStages());
  const auto shown = window();
  ASSERT_TRUE(shown->showsRecords());
  const QTableWidget& recent = shown->recentStages();
  ASSERT_EQ(recent.rowCount(), 6);
  EXPECT_EQ(rowOf(recent, 0).join('|').toStdString(),
            "2026-01-01 09:50|1|7|12|30|75|3|６０秒経過|150.0");
  EXPECT_EQ(rowOf(recent, 2).join('|').toStdString(),
            "2026-01-01 09:30|1|7|12|0|0|0|途中で閉じた|－");
  EXPECT_EQ(rowOf(recent, 5).join('|').toStdString(),
            "2026-01-01 09:00|1|7|12|30|60|4|そこまで|120.0");

  const QTableWidget& levels = shown->levelStandings();
  ASSERT_EQ(levels.rowCount(), 2);
  EXPECT_EQ(rowOf(levels, 0).join('|').toStdString(), "1|4|180.0|150.0");
  EXPECT_EQ(rowOf(levels, 1).join('|').toStdString(), "4|2|180.0|120.0");

  const QTableWidget& missed = shown->mostMissed();
  QStringList letters;
  for (int row = 0; row < missed.rowCount(); ++row)
    letters << missed.item(row, 0)->text() + ":" + missed.item(row, 1)->text();
  EXPECT_EQ(letters.join(' ').toStdString(), "e:5 空白:2 a:2 k:1 l:1 m:1 n:1 o:1 p:1 q:1");
}

// The chart of the level played last: each stage's marker where its figures
// put it, the line between them, and for a level the chooser offers with no
// stages left, nothing but the line saying so.
TEST_F(RecordsWindows, ChartPlotsEachStageOfTheChosenLevel) {
  keep(file(), sixStages());
  const auto shown = window();
  shown->resize(900, 640);
  ASSERT_EQ(shown->levelChooser().currentText().toStdString(), "レベル 1");
  RecordsChart& chart = shown->chart();
  const QImage image = chart.grab().toImage();
  const double ratio = image.devicePixelRatio();
  // Level 1: 120, 180, none, 150 letters a minute; 4, 2, 0, 3 misses.
  EXPECT_EQ(chart.lettersTop(), 200);
  EXPECT_EQ(chart.missesTop(), 4);
  const QRect area = chart.plotArea();
  const auto pixel = [&](double across, double up) {
    const double x = area.left() + across * (area.width() - 1);
    const double y = area.bottom() - up * (area.height() - 1);
    return image.pixelColor(static_cast<int>(std::floor(x * ratio)),
                            static_cast<int>(std::floor(y * ratio)));
  };
  const double thirds[] = {0, 1.0 / 3, 2.0 / 3, 1};
  EXPECT_EQ(pixel(thirds[0], 120.0 / 200), RecordsChart::kLettersColour);
  EXPECT_EQ(pixel(thirds[1], 180.0 / 200), RecordsChart::kLettersColour);
  EXPECT_EQ(pixel(thirds[3], 150.0 / 200), RecordsChart::kLettersColour);
  EXPECT_EQ(pixel(thirds[0], 4.0 / 4), RecordsChart::kMissesColour);
  EXPECT_EQ(pixel(thirds[1], 2.0 / 4), RecordsChart::kMissesColour);
  EXPECT_EQ(pixel(thirds[2], 0.0), RecordsChart::kMissesColour);
  // 150 of 200 and 3 of 4 meet: letters per minute, the chart's subject, lie on top.
  EXPECT_EQ(pixel(thirds[3], 3.0 / 4), RecordsChart::kLettersColour);
  // Where no stage lies and no line passes: the plot's own white.
  EXPECT_EQ(pixel(thirds[2], 180.0 / 200), QColor(Qt::white));

  shown->levelChooser().setCurrentIndex(1);
  EXPECT_EQ(chart.lettersTop(), 200);
  EXPECT_EQ(chart.missesTop(), 20);

  std::vector<StageRecord> none;
  RecordsChart empty;
  empty.resize(400, 200);
  empty.setStages(none);
  const QImage blank = empty.grab().toImage();
  int marked = 0;
  for (int y = 0; y < blank.height(); ++y)
    for (int x = 0; x < blank.width(); ++x) {
      const QColor colour = blank.pixelColor(x, y);
      marked += colour == RecordsChart::kMissesColour || colour == QColor(Qt::white) ? 1 : 0;
    }
  EXPECT_EQ(marked, 0) << "no plot, no marker";
}

// Between the markers, letters per minute run on one unbroken line and misses
// on a dashed one, dashes and gaps alike, whichever way the lines slope.
TEST_F(RecordsWindows, ChartJoinsTheStagesWithAWholeAndADashedLine) {
  std::vector<StageRecord> levelOne;
  for (const StageRecord& stage : sixStages())
    if (stage.levelIndex == 2) levelOne.push_back(stage);
  RecordsChart chart;
  chart.resize(560, 220);
  chart.setStages(levelOne);
  const QImage image = chart.grab().toImage();
  const double ratio = image.devicePixelRatio();
  const QRect area = chart.plotArea();
  const auto at = [&](double across, double up) {
    return QPointF(area.left() + across * (area.width() - 1),
                   area.bottom() - up * (area.height() - 1));
  };
  // The pixels under the line from one marker to the next, clear of both.
  const auto under = [&](QPointF from, QPointF to) {
    std::vector<QColor> colours;
    for (double t = 0.1; t <= 0.9; t += 0.005) {
      const QPointF point = from + t * (to - from);
      colours.push_back(image.pixelColor(static_cast<int>(std::floor(point.x() * ratio)),
                                         static_cast<int>(std::floor(point.y() * ratio))));
    }
    return colours;
  };
  const auto dark = [](const QColor& colour) { return colour.lightness() < 160; };
  const auto red = [](const QColor& colour) {
    return colour.red() > 200 && colour.green() < 140 && colour.blue() < 140;
  };
  // Letters: 120 then 180 (rising), and over the stage with none, 180 then 150.
  for (const auto& [from, to] :
       {std::pair(at(0, 0.6), at(1.0 / 3, 0.9)), std::pair(at(1.0 / 3, 0.9), at(1, 0.75))}) {
    const std::vector<QColor> line = under(from, to);
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), dark)) << "a gap in the letters' line";
  }
  // Misses: 4, 2, 0 (falling), then 3 (rising).
  for (const auto& [from, to] :
       {std::pair(at(0, 1), at(1.0 / 3, 0.5)), std::pair(at(1.0 / 3, 0.5), at(2.0 / 3, 0)),
        std::pair(at(2.0 / 3, 0), at(1, 0.75))}) {
    const std::vector<QColor> line = under(from, to);
    const auto dashed = std::count_if(line.begin(), line.end(), red);
    EXPECT_GT(dashed, static_cast<long>(line.size()) / 2) << "too little of the misses' line";
    EXPECT_LT(dashed, static_cast<long>(line.size())) << "no gap in the misses' line";
  }
}

// The chart is drawn once for its size and stages and kept: a new size or
// new stages draw it anew (a size changing under the hand first shows the
// chart last drawn, stretched, until it holds still), pixel for pixel the
// chart drawn from the first at that size and with those stages.
TEST_F(RecordsWindows, AKeptChartIsDrawnAnewForEachSizeAndStages) {
  const std::vector<StageRecord> stages = sixStages();
  const auto afresh = [](const std::vector<StageRecord>& shown, QSize size) {
    RecordsChart fresh;
    fresh.resize(size);
    fresh.setStages(shown);
    return fresh.grab().toImage();
  };
  // Shown, as a hidden widget is sent a resize event at every grab.
  RecordsChart chart;
  chart.resize(560, 220);
  chart.setStages(stages);
  chart.show();
  EXPECT_EQ(chart.grab().toImage(), afresh(stages, {560, 220}));
  chart.resize(461, 248);
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return chart.grab().toImage() == afresh(stages, {461, 248});
  })) << "the chart of the former size stays";
  const std::vector<StageRecord> fewer(stages.begin(), stages.begin() + 3);
  chart.setStages(fewer);
  EXPECT_EQ(chart.grab().toImage(), afresh(fewer, {461, 248})) << "the former stages stay";
}

// The window's opening frame shows the chart's frame, scales and legend
// without its series, and the frame after it the whole chart, pixel for
// pixel as it is drawn at once; a chart shown alone holds nothing back.
TEST_F(RecordsWindows, AnOpeningWindowDrawsTheChartsSeriesAFrameLater) {
  keep(file(), sixStages());
  const auto shown = window();
  shown->resize(900, 640);
  shown->show();
  RecordsChart& chart = shown->chart();
  const QRect area = chart.plotArea();
  const auto pixel = [&area](const QImage& image, double across, double up) {
    const double ratio = image.devicePixelRatio();
    return image.pixelColor(
        static_cast<int>(std::floor((area.left() + across * (area.width() - 1)) * ratio)),
        static_cast<int>(std::floor((area.bottom() - up * (area.height() - 1)) * ratio)));
  };
  const QImage opening = chart.grab().toImage();
  // Off the plot's frame: the second stage's 180 letters a minute and 2 misses.
  EXPECT_EQ(pixel(opening, 1.0 / 3, 180.0 / 200), QColor(Qt::white)) << "series in the first frame";
  EXPECT_NE(pixel(opening, 1.0 / 3, 2.0 / 4), RecordsChart::kMissesColour)
      << "series in the first frame";
  EXPECT_EQ(pixel(opening, 0, 0.5), chart.palette().windowText().color()) << "no plot's frame";

  std::vector<StageRecord> levelOne;
  for (const StageRecord& stage : sixStages())
    if (stage.levelIndex == 2) levelOne.push_back(stage);
  RecordsChart whole;
  whole.setFont(chart.font());
  whole.resize(chart.size());
  whole.setStages(levelOne);
  const QImage drawnAtOnce = whole.grab().toImage();
  EXPECT_EQ(pixel(drawnAtOnce, 1.0 / 3, 180.0 / 200), RecordsChart::kLettersColour);
  EXPECT_TRUE(QTest::qWaitFor([&] { return chart.grab().toImage() == drawnAtOnce; }))
      << "the series never followed";
}

// Counts the paints of the widgets it watches.
class PaintCount final : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The window losing its activation draws no table or heading anew, unless
// the palette's inactive colours differ, when every one of them must show them.
TEST_F(RecordsWindows, TablesAreDrawnAnewOnActivationOnlyWhenItShows) {
  keep(file(), sixStages());
  for (const bool inactiveDiffers : {false, true}) {
    const auto shown = window();
    QPalette palette = shown->palette();
    palette.setColor(QPalette::Inactive, QPalette::Base,
                     inactiveDiffers ? QColor(0xe0, 0xe0, 0xff)
                                     : palette.color(QPalette::Active, QPalette::Base));
    shown->setPalette(palette);
    shown->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown.get()));
    // Off the tables, so that none is drawn anew for losing the focus.
    shown->findChild<QPushButton*>(QStringLiteral("export"))->setFocus();
    // The chart is drawn in the window's next repaint, with whatever else
    // waits to be drawn: once it has been, nothing more waits.
    PaintCount chart;
    shown->chart().installEventFilter(&chart);
    const auto repainted = [&] {
      chart.paints = 0;
      shown->chart().update();
      return QTest::qWaitFor([&] { return chart.paints > 0; });
    };
    ASSERT_TRUE(repainted());
    PaintCount counted;
    for (const QTableWidget* const table :
         {&shown->recentStages(), &shown->levelStandings(), &shown->mostMissed()}) {
      table->viewport()->installEventFilter(&counted);
      table->horizontalHeader()->viewport()->installEventFilter(&counted);
    }
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_TRUE(repainted());
    if (inactiveDiffers)
      EXPECT_GE(counted.paints, 6) << "not all drawn in the inactive colours";
    else
      EXPECT_EQ(counted.paints, 0) << "drawn anew in the same colours";
  }
}

// Each table's columns as wide as their headings and widest cells, so that
// nothing is cut, though they are measured neither at every layout nor cell by cell.
TEST_F(RecordsWindows, TableColumnsFitWhatTheyHold) {
  // The oldest stage has the widest cells, so that they lie on no table's first row.
  std::vector<StageRecord> stages = sixStages();
  stages.insert(stages.begin(),
                stage(41, -10, 60, 123456, 4321, StageOutcome::AllCleared, {{'\t', 1}}));
  keep(file(), stages);
  const auto shown = window();
  shown->resize(900, 640);
  for (const QTableWidget* table :
       {&shown->recentStages(), &shown->levelStandings(), &shown->mostMissed()}) {
    SCOPED_TRACE(table->objectName().toStdString());
    const QFontMetrics metrics(table->font());
    for (int column = 0; column < table->columnCount(); ++column) {
      int needed = table->horizontalHeader()->sectionSizeHint(column);
      for (int row = 0; row < table->rowCount(); ++row)
        needed = std::max(needed, metrics.horizontalAdvance(table->item(row, column)->text()));
      EXPECT_GE(table->columnWidth(column), needed) << "column " << column;
    }
  }
}

// Shown as the game shows it, fitted to the screen, every table shows every
// column whole without scrolling sideways, and every heading, button and the
// level chooser its words whole, in both languages; at scale 2 too and on
// narrow screens (the same test on other screens), where the tables stand
// one over another and the letters may grow smaller.
TEST_F(RecordsWindows, EveryColumnShowsWholeOnTheScreen) {
  keep(file(), sixStages());
  for (const char* const lang : {"ja_JP.UTF-8", "en_US.UTF-8"}) {
    SCOPED_TRACE(lang);
    speak(lang);
    const auto shown = window();
    shown->placeOver(nullptr);
    shown->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.get()));
    const QRect room = shown->screen()->availableGeometry();
    EXPECT_TRUE(room.contains(shown->frameGeometry()))
        << where(shown->frameGeometry()) << " on " << where(room);
    for (const QTableWidget* table :
         {&shown->recentStages(), &shown->levelStandings(), &shown->mostMissed()}) {
      SCOPED_TRACE(table->objectName().toStdString());
      EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
      const int last = table->columnCount() - 1;
      EXPECT_LE(table->columnViewportPosition(last) + table->columnWidth(last),
                table->viewport()->width());
    }
    const QWidget* const controls[] = {&shown->exportButton(), &shown->levelChooser(),
                                       shown->findChild<const QPushButton*>("close")};
    for (const QWidget* const control : controls) {
      SCOPED_TRACE(control->objectName().toStdString());
      EXPECT_GE(control->width(), control->minimumSizeHint().width());
    }
    std::vector<const QWidget*> parts(std::begin(controls), std::end(controls));
    parts.insert(parts.end(), {&shown->recentStages(), &shown->levelStandings(),
                               &shown->mostMissed(), &shown->chart()});
    for (const QLabel* const label : shown->findChildren<const QLabel*>()) {
      if (!label->isVisible()) continue;
      SCOPED_TRACE(label->objectName().toStdString());
      parts.push_back(label);
      if (label->wordWrap())
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
      else
        EXPECT_TRUE(label->size().expandedTo(label->sizeHint()) == label->size())
            << where(label->rect()) << " for the words' " << label->sizeHint().width() << "x"
            << label->sizeHint().height();
    }
    // Up and down the records may scroll, but none reaches past a side.
    for (const QWidget* const part : parts)
      EXPECT_EQ(widthInSight(*part), part->width()) << part->objectName().toStdString();
  }
}

// Each table is one stop on the way round by Tab, its cells reached by the
// arrows: Tab typed on a table, or on its cells' viewport, goes on to the
// next control and Shift+Tab back, the table's current cell left as it was.
TEST_F(RecordsWindows, EachTableIsOneTabStop) {
  keep(file(), sixStages());
  const auto shown = window();
  shown->show();
  shown->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(shown.get()));
  const QTableWidget* const tables[] = {&shown->recentStages(), &shown->levelStandings(),
                                        &shown->mostMissed()};
  const QWidget* const after[] = {tables[1], tables[2], &shown->levelChooser()};
  for (std::size_t n = 0; n < std::size(tables); ++n) {
    auto* const table = const_cast<QTableWidget*>(tables[n]);
    SCOPED_TRACE(table->objectName().toStdString());
    for (QWidget* const typedOn : {static_cast<QWidget*>(table), table->viewport()}) {
      table->setFocus(Qt::TabFocusReason);
      ASSERT_EQ(QApplication::focusWidget(), table);
      QTest::keyClick(table, Qt::Key_Down);
      const QModelIndex current = table->currentIndex();
      ASSERT_TRUE(current.isValid());
      QTest::keyClick(typedOn, Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), after[n])
          << "typed on " << typedOn->metaObject()->className();
      EXPECT_EQ(table->currentIndex(), current);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      EXPECT_EQ(QApplication::focusWidget(), table);
      EXPECT_EQ(table->currentIndex(), current);
    }
  }
}

// A spreadsheet reads the export: a header, every stage oldest first, the
// times in UTC and in local time, and quotes where a field needs them.
TEST(RecordsCsv, HeaderRowsAndQuoting) {
  const TokyoTime tokyo;
  const std::vector<StageRecord> stages = {
      stage(0, 0, 30, 45, 3, StageOutcome::Lost, {{',', 1}, {'"', 1}, {' ', 1}}),
      stage(41, 1, 0, 0, 0, StageOutcome::AllCleared, {{static_cast<unsigned char>(0xb1), 2}}),
  };
  EXPECT_EQ(platform::recordsCsv(stages, LevelNumberOf),
            "started_utc,started_local,level,speed,text,seconds,letters,misses,outcome,"
            "letters_per_minute,missed_letters\r\n"
            "2026-01-01T00:00:00Z,2026-01-01 09:00:00,-1,7,12,30,45,3,lost,90.0,"
            "\"0x20:1 \"\":1 ,:1\"\r\n"
            "2026-01-01T00:01:00Z,2026-01-01 09:01:00,40,7,12,0,0,0,all_cleared,,ｱ:2\r\n");
}

TEST_F(RecordsWindows, ExportWritesEveryStageToTheFileChosen) {
  keep(file(), sixStages());
  const auto shown = window();
  const fs::path target = folder.path() / "mine.csv";
  ASSERT_TRUE(shown->exportTo(target));
  const std::string csv = bytesOf(target);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 7);
  EXPECT_TRUE(csv.ends_with(",1,7,12,30,75,3,time_up,150.0,a:1 ｱ:1\r\n")) << csv;
  EXPECT_FALSE(shown->exportTo(folder.path() / "no such folder" / "x.csv"));
}

// ---- Opening it from the game ----

class RecordsFromTheGame : public GameFixture {
 protected:
  void SetUp() override {
    writeAllTexts("The quick brown fox. ");
    openWindow();
  }
  static RecordsWindow* openRecords() {
    for (QWidget* const widget : QApplication::topLevelWidgets())
      if (auto* const records = dynamic_cast<RecordsWindow*>(widget);
          records && records->isVisible())
        return records;
    return nullptr;
  }
  // Ctrl with a letter as an X server types it: the key with its control
  // character (DC2 for Ctrl+R); then whatever it set going has run.
  static void pressCtrl(char letter) {
    QWidget* const window = platform::widgetOf(*Form1);
    QWidget* const focused = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (letter - 'A'), Qt::ControlModifier,
                    QString(QChar(letter - 'A' + 1)));
    QApplication::sendEvent(focused, &press);
    QApplication::processEvents();
  }
  static void pressCtrlR() { pressCtrl('R'); }
};

// Between stages, wherever the focus is, Ctrl+R opens the records over the
// window, the key doing all the same what Ctrl with any other letter does
// there; during a stage it is a key like any other.
TEST_F(RecordsFromTheGame, CtrlROpensTheRecordsOnlyBetweenStages) {
  // On the start button a typed letter is a miss; the level list takes its own keys.
  const std::pair<platform::Control*, int> focuses[] = {{Form1->Button1, 1}, {Form1->ComboBox1, 0}};
  for (const auto& [focus, missesByALetter] : focuses) {
    platform::widgetOf(*focus)->setFocus();
    const int before = misses();
    const std::size_t soundsBefore = soundsPlayed().size();
    pressCtrl('T');
    ASSERT_EQ(openRecords(), nullptr);
    const int byAnotherLetter = misses() - before;
    EXPECT_EQ(byAnotherLetter, missesByALetter);
    const std::size_t soundsByAnotherLetter = soundsPlayed().size() - soundsBefore;
    pressCtrlR();
    RecordsWindow* const records = openRecords();
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->windowModality(), Qt::WindowModal);
    EXPECT_EQ(records->parentWidget(), platform::widgetOf(*Form1));
    EXPECT_EQ(misses() - before, 2 * byAnotherLetter);
    EXPECT_EQ(soundsPlayed().size() - soundsBefore, 2 * soundsByAnotherLetter);
    records->close();
    QApplication::processEvents();
    EXPECT_EQ(openRecords(), nullptr);
  }

  selectLevelIndex(0);
  setSpeed("1");
  startStage();
  const std::vector<std::string> soundsBefore = soundsPlayed();
  pressCtrlR();
  EXPECT_EQ(openRecords(), nullptr);
  EXPECT_EQ(misses(), 1) << "a wrong key, as any other";
  EXPECT_EQ(soundsPlayed().size(), soundsBefore.size() + 1);
  EXPECT_TRUE(timersRunning());
}

// The context menu holds the one item between stages; during a stage a
// right click shows none.
TEST_F(RecordsFromTheGame, ContextMenuOffersTheRecordsOnlyBetweenStages) {
  QWidget* const window = platform::widgetOf(*Form1);
  const auto menuShown = [window] {
    const auto items = std::make_shared<QStringList>();
    QTimer::singleShot(0, [items] {
      if (auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (const QAction* const action : menu->actions()) *items << action->text();
        menu->close();
      }
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(300, 150),
                            window->mapToGlobal(QPoint(300, 150)));
    QApplication::sendEvent(window, &click);
    return *items;
  };
  EXPECT_EQ(menuShown().join('|').toStdString(), "記録を見る…");
  selectLevelIndex(0);
  setSpeed("1");
  startStage();
  EXPECT_TRUE(menuShown().isEmpty());
}

}  // namespace
