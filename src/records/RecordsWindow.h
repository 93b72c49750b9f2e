// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>
#include <filesystem>
#include <memory>

#include "RecordBook.h"
#include "RecordsCsv.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace platform {

class RecordsChart;

// The player's records, read once as the window opens: the latest stages,
// each level's best and average letters per minute, the letters missed most
// and a chart of the chosen level, with an export of every stage as CSV.
// Without records, or when the file cannot be read, a line says so instead.
class RecordsWindow final : public QWidget {
 public:
  static constexpr std::size_t kRecentStages = 100;
  static constexpr std::size_t kMostMissed = 10;
  static constexpr std::size_t kChartedStages = 200;

  RecordsWindow(std::filesystem::path file, LevelNumber levelNumber, QWidget* parent = nullptr);
  ~RecordsWindow() override;

  // Sized to fit the screen and centred over `owner`, or on the screen. On a
  // screen too narrow for the tables beside the chart, they stand one over
  // another and the records scroll up and down; where even that is too
  // wide, the letters grow smaller, a pixel at a time, until it fits.
  void placeOver(const QWidget* owner);

  // Writes every stage to `target`; false, the file as it was, when it cannot.
  bool exportTo(const std::filesystem::path& target);

  bool showsRecords() const;
  const QLabel& emptyState() const { return *emptyState_; }
  const QTableWidget& recentStages() const { return *recent_; }
  const QTableWidget& levelStandings() const { return *levels_; }
  const QTableWidget& mostMissed() const { return *missed_; }
  QComboBox& levelChooser() const { return *chooser_; }
  RecordsChart& chart() const { return *chart_; }
  const QPushButton& exportButton() const { return *export_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* makeRecordsPage();
  void fitWithin(int width);
  int neededWidth() const;
  void scrollRecords();
  void setLetterPixels(int pixels);
  QWidget* makeChartBox();
  void load();
  void fillRecent(const std::vector<StageRecord>& stages);
  void fillLevels(const std::vector<RecordBook::LevelStanding>& standings);
  void fillMissed(const std::vector<RecordBook::LetterMisses>& letters);
  void showTrouble(const RecordTrouble& trouble);
  void chartLevel(int chooserIndex);
  void askAndExport();

  std::filesystem::path file_;
  LevelNumber levelNumber_;
  std::unique_ptr<RecordBook> book_;
  QStackedWidget* pages_;
  QWidget* records_ = nullptr;   // what the window shows of them, in a scroll area once stacked
  QBoxLayout* lower_ = nullptr;  // the two small tables and the chart, side by side or stacked
  QLabel* emptyState_;
  QTableWidget* recent_ = nullptr;
  QTableWidget* levels_ = nullptr;
  QTableWidget* missed_ = nullptr;
  QComboBox* chooser_ = nullptr;
  RecordsChart* chart_ = nullptr;
  QPushButton* export_;
  bool openedOnScreen_ = false;
};

}  // namespace platform
