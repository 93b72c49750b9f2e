// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "RecordsFile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "Quorrel_Unit.h"

namespace fs = std::filesystem;

// Reads and changes a records file over a separate Qt SQLite connection, registered under a name
// made from the object's address, so that one live object can hold a lock while another reads. The
// methods find the connection again by that name. With no file the connection stays closed: rows()
// then finds nothing, while run() opens it first. SettleRecords uses none of this and waits on the
// running game's writer.
RecordsFile::RecordsFile(const fs::path& file)
    : file_(file), name_("records-test-" + std::to_string(reinterpret_cast<std::uintptr_t>(this))) {
  QSqlDatabase database =
      QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromStdString(name_));
  database.setDatabaseName(QString::fromStdString(file.string()));
  // A statement that meets another connection's lock retries for up to five seconds before it
  // fails.
  database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
  // A missing file stays missing: only an existing one is opened.
  std::error_code error;
  if (fs::exists(file, error)) {
    EXPECT_TRUE(database.open()) << database.lastError().text().toStdString();
  }
}

RecordsFile::~RecordsFile() {
  // The false keeps the lookup from opening a closed connection, which would create the missing
  // file. The temporary handle is gone before the name is removed, as Qt requires.
  QSqlDatabase::database(QString::fromStdString(name_), false).close();
  QSqlDatabase::removeDatabase(QString::fromStdString(name_));
}

std::vector<RecordsFile::Row> RecordsFile::rows() const {
  const QSqlDatabase database = QSqlDatabase::database(QString::fromStdString(name_), false);
  if (!database.isOpen() || !database.tables().contains(QStringLiteral("stage"))) return {};
  QSqlQuery query(database);
  EXPECT_TRUE(query.exec(QStringLiteral(
      "SELECT id, started_utc, level_index, speed, text_no, seconds_played, letters_typed,"
      " misses, outcome, letters_per_minute FROM stage ORDER BY id")))
      << query.lastError().text().toStdString();
  // Row has no id, so each one is paired with its stage's id until its misses are fetched below.
  std::vector<std::pair<qlonglong, Row>> found;
  while (query.next()) {
    Row row;
    row.startedText = query.value(1).toString().toStdString();
    // The trailing Z makes Qt read the text as UTC: 2026-01-01T00:00:00Z gives 1767225600.
    row.startedUtc =
        QDateTime::fromString(query.value(1).toString(), Qt::ISODate).toSecsSinceEpoch();
    row.levelIndex = query.value(2).toInt();
    row.speed = query.value(3).toInt();
    row.textNo = query.value(4).toInt();
    row.secondsPlayed = query.value(5).toInt();
    row.lettersTyped = query.value(6).toLongLong();
    row.misses = query.value(7).toLongLong();
    row.outcome = query.value(8).toString().toStdString();
    if (!query.value(9).isNull()) row.lettersPerMinute = query.value(9).toDouble();
    found.emplace_back(query.value(0).toLongLong(), row);
  }
  std::vector<Row> rows;
  for (auto& [id, row] : found) {
    QSqlQuery misses(database);
    misses.prepare(QStringLiteral("SELECT letter, misses FROM stage_miss WHERE stage_id = ?"));
    misses.addBindValue(id);
    EXPECT_TRUE(misses.exec());
    while (misses.next())
      row.missesByLetter[misses.value(0).toInt()] = misses.value(1).toLongLong();
    rows.push_back(row);
  }
  return rows;
}

int RecordsFile::userVersion() const {
  QSqlQuery query(QSqlDatabase::database(QString::fromStdString(name_), false));
  // A failed query, as on a closed connection, gives -1, which differs from the 0 of a new SQLite
  // file.
  return query.exec(QStringLiteral("PRAGMA user_version")) && query.next() ? query.value(0).toInt()
                                                                           : -1;
}

std::string RecordsFile::journalMode() const {
  QSqlQuery query(QSqlDatabase::database(QString::fromStdString(name_), false));
  return query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next()
             ? query.value(0).toString().toStdString()
             : std::string();
}

void RecordsFile::run(const std::vector<std::string>& statements) const {
  QSqlDatabase database = QSqlDatabase::database(QString::fromStdString(name_), false);
  // Opening here lets SQLite create a file that was missing at construction.
  if (!database.isOpen()) {
    ASSERT_TRUE(database.open()) << database.lastError().text().toStdString();
  }
  for (const std::string& statement : statements) {
    QSqlQuery query(database);
    // A failure leaves run() with the later statements not run, but the caller goes on. A
    // transaction begun here outlasts the call, until a later COMMIT or ROLLBACK.
    ASSERT_TRUE(query.exec(QString::fromStdString(statement)))
        << statement << ": " << query.lastError().text().toStdString();
  }
}

std::vector<std::string> RecordsFile::column(const std::string& select) const {
  QSqlQuery query(QSqlDatabase::database(QString::fromStdString(name_), false));
  EXPECT_TRUE(query.exec(QString::fromStdString(select))) << query.lastError().text().toStdString();
  std::vector<std::string> values;
  while (query.next()) values.push_back(query.value(0).toString().toStdString());
  return values;
}

// The writer has queued its word before it counts as caught up.
void SettleRecords() {
  // On a timeout this returns before any events are processed.
  ASSERT_TRUE(Form1->records().writtenWithin(std::chrono::seconds(20)));
  QApplication::processEvents();
}
