// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "RecordBook.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>

#include "ReadingCopy.h"
#include "RegularFile.h"
#include "SavingOff.h"
#include "SqliteGuard.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// What SQLite keeps beside a database while it is open or after a crash.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

// Each level's totals and each letter's, worked out from the rows: what the
// totals tables are filled with when they are made, and what a file of the
// first layout is read from, where they are not kept.
constexpr const char* kLevelTotalsOfRows =
    "SELECT level_index, COUNT(*) AS stages, MAX(letters_per_minute) AS best,"
    " TOTAL(letters_per_minute) AS figure_sum, COUNT(letters_per_minute) AS figured"
    " FROM stage GROUP BY level_index";
constexpr const char* kLetterTotalsOfRows =
    "SELECT letter, SUM(misses) AS misses FROM stage_miss GROUP BY letter";

// Each layout step brings the file from the version it stands at to the next:
// the statements that make what its schema then holds (compared, statement
// for statement, with what a file says it holds), and the tables it fills
// from the rows already there, each with the query that fills it.
// Version 0 is a file that no version of the game has written to yet: a new
// one, or one the player made; tables of other names in it are left alone.
// Filling a table from the rows reads each row once, as no other statement
// does, and once in the life of a file: a file of the largest size records
// reach takes a few seconds.
constexpr std::chrono::seconds kFillBound{60};

struct LayoutStep {
  std::vector<const char*> creates;
  std::vector<std::pair<const char*, const char*>> fills;
};

// clang-format off
const std::array<LayoutStep, RecordBook::kLayoutVersion> kLayoutSteps = {{
    {{
        "CREATE TABLE stage ("
        " id INTEGER PRIMARY KEY,"
        " started_utc TEXT NOT NULL,"
        " level_index INTEGER NOT NULL,"
        " speed INTEGER NOT NULL,"
        " text_no INTEGER NOT NULL,"
        " seconds_played INTEGER NOT NULL,"
        " letters_typed INTEGER NOT NULL,"
        " misses INTEGER NOT NULL,"
        " outcome TEXT NOT NULL CHECK (outcome IN"
        "  ('lost', 'cleared', 'all_cleared', 'time_up', 'window_closed')),"
        " letters_per_minute REAL)",
        "CREATE TABLE stage_miss ("
        " stage_id INTEGER NOT NULL REFERENCES stage (id) ON DELETE CASCADE,"
        " letter INTEGER NOT NULL CHECK (letter BETWEEN 0 AND 255),"
        " misses INTEGER NOT NULL,"
        " PRIMARY KEY (stage_id, letter)) WITHOUT ROWID",
        "CREATE INDEX stage_by_level ON stage (level_index, id)",
    }, {}},
    // What the window shows of all stages, kept as each stage is added, so
    // that reading it costs the same whatever the number of stages.
    {{
        "CREATE TABLE level_total ("
        " level_index INTEGER PRIMARY KEY,"
        " stages INTEGER NOT NULL,"
        " best REAL,"
        " figure_sum REAL NOT NULL,"
        " figured INTEGER NOT NULL)",
        "CREATE TABLE letter_total ("
        " letter INTEGER PRIMARY KEY CHECK (letter BETWEEN 0 AND 255),"
        " misses INTEGER NOT NULL)",
    }, {
        {"level_total (level_index, stages, best, figure_sum, figured)", kLevelTotalsOfRows},
        {"letter_total (letter, misses)", kLetterTotalsOfRows},
    }},
}};
// clang-format on

// The names the layout steps give; whatever else the file holds of these
// names, or attaches to these tables, is not of the game's making.
constexpr std::array<const char*, 5> kOurNames = {"stage", "stage_miss", "stage_by_level",
                                                  "level_total", "letter_total"};

QString outcomeName(StageOutcome outcome) {
  for (const auto& [value, name] : kOutcomeNames)
    if (value == outcome) return QString::fromLatin1(name);
  return {};
}

std::optional<StageOutcome> outcomeNamed(const QString& text) {
  for (const auto& [value, name] : kOutcomeNames)
    if (text == QLatin1String(name)) return value;
  return std::nullopt;
}

fs::path companion(const fs::path& file, const char* suffix) {
  return fs::path(file.string() + suffix);
}

std::optional<struct stat> linkStatus(const fs::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
  return status;
}

bool absentOrRegular(const fs::path& path) {
  const std::optional<struct stat> status = linkStatus(path);
  return !status || S_ISREG(status->st_mode);
}

RecordTrouble trouble(RecordTrouble::Kind kind, std::string detail = {}) {
  return RecordTrouble{kind, {}, std::move(detail)};
}

bool pastTheCap(const fs::path& path) {
  const std::optional<struct stat> status = linkStatus(path);
  return status && static_cast<std::uintmax_t>(status->st_size) > ReadLimit::kRecords;
}

// Before SQLite sees the name: the file and what SQLite keeps beside it are
// each missing or a regular file, never a link, and each of a size records
// reach. The descriptor pins the file that was looked at.
std::optional<RecordTrouble> refuseWhatIsNoFile(const fs::path& file, FileDescriptor& pinned) {
  for (const char* const suffix : kCompanions)
    if (!absentOrRegular(companion(file, suffix))) return trouble(RecordTrouble::Kind::NotAFile);
  const std::optional<struct stat> status = linkStatus(file);
  if (!status) return std::nullopt;
  if (!S_ISREG(status->st_mode)) return trouble(RecordTrouble::Kind::NotAFile);
  if (pastTheCap(file) || pastTheCap(companion(file, "-wal")) ||
      pastTheCap(companion(file, "-journal")))
    return trouble(RecordTrouble::Kind::TooLarge);
  pinned = openRegularFile(file, ReadLimit::kRecords);
  if (!pinned.valid()) return trouble(RecordTrouble::Kind::NotAFile);
  return std::nullopt;
}

// After SQLite opened the name, it still names a regular file, the one looked at.
bool sameRegularFile(const fs::path& file, const FileDescriptor& pinned) {
  const std::optional<struct stat> status = linkStatus(file);
  if (!status || !S_ISREG(status->st_mode)) return false;
  if (!pinned.valid()) return true;
  struct stat seen {};
  return ::fstat(pinned.get(), &seen) == 0 && seen.st_dev == status->st_dev &&
         seen.st_ino == status->st_ino;
}

fs::path folderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

bool writableFolder(const fs::path& file) {
  return ::access(folderOf(file).c_str(), W_OK | X_OK) == 0;
}

// SQLite does not always say "full" when a file system is: making room for
// its shared memory file fails as an I/O error, for one.
bool noRoomLeft(const fs::path& file) {
  struct statvfs space {};
  return ::statvfs(folderOf(file).c_str(), &space) == 0 && space.f_bavail == 0;
}

// SQLite's primary result codes, which Qt hands on as the native error code.
RecordTrouble::Kind kindOf(const QSqlError& error, const fs::path& file) {
  const int code = error.nativeErrorCode().toInt() & 0xff;
  if ((code == 10 || code == 13 || code == 14) && noRoomLeft(file))
    return RecordTrouble::Kind::DiskFull;
  switch (code) {
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
      return RecordTrouble::Kind::Locked;
    case 8:  // SQLITE_READONLY
      return RecordTrouble::Kind::ReadOnly;
    case 9:  // SQLITE_INTERRUPT: only the guard stops a statement
      return RecordTrouble::Kind::TooSlow;
    case 11:  // SQLITE_CORRUPT
    case 26:  // SQLITE_NOTADB
      return RecordTrouble::Kind::Damaged;
    case 13:  // SQLITE_FULL
      return RecordTrouble::Kind::DiskFull;
    case 14:  // SQLITE_CANTOPEN
      return writableFolder(file) ? RecordTrouble::Kind::Unusable : RecordTrouble::Kind::ReadOnly;
    default:
      return RecordTrouble::Kind::Unusable;
  }
}

RecordTrouble troubleFrom(const QSqlError& error, const fs::path& file) {
  return trouble(kindOf(error, file), error.text().toStdString());
}

// records.sqlite becomes records.damaged-20260102T030405Z.sqlite, and each
// journal file beside it takes the new name too, so the pair still opens.
fs::path asideName(const fs::path& file, int attempt) {
  const QString stamp =
      QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
  std::string name = file.stem().string() + ".damaged-" + stamp.toStdString();
  if (attempt > 0) name += "-" + std::to_string(attempt);
  return file.parent_path() / (name + file.extension().string());
}

bool renameUnlessTaken(const fs::path& from, const fs::path& to) {
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

fs::path putAside(const fs::path& file) {
  std::error_code error;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path aside = asideName(file, attempt);
    if (fs::symlink_status(aside, error).type() != fs::file_type::not_found) continue;
    // Whatever came to stand at the new name meanwhile is never replaced.
    if (!renameUnlessTaken(file, aside)) continue;
    for (const char* const suffix : kCompanions) {
      const fs::path from = companion(file, suffix);
      if (linkStatus(from)) renameUnlessTaken(from, companion(aside, suffix));
    }
    return aside;
  }
  return {};
}

QString formatUtc(std::int64_t seconds) {
  return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)
      .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

// Days from 1970-01-01 to a date of the Gregorian calendar.
std::int64_t daysSinceEpoch(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t ofEra = year - era * 400;
  const int ofYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  return era * 146097 + ofEra * 365 + ofEra / 4 - ofEra / 100 + ofYear - 719468;
}

int daysInMonth(int year, int month) {
  if (month != 2) return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) ? 29 : 28;
}

// The seconds of the one form the game writes, yyyy-MM-ddTHH:mm:ssZ, read
// without a date parser, which took a third of reading a row; nothing for
// any other text.
std::optional<std::int64_t> plainUtc(const QString& text) {
  static constexpr char kForm[] = "0000-00-00T00:00:00Z";
  if (text.size() != static_cast<qsizetype>(sizeof kForm - 1)) return std::nullopt;
  for (qsizetype n = 0; n < text.size(); ++n) {
    const char16_t letter = text.at(n).unicode();
    if (kForm[n] == '0' ? letter < u'0' || letter > u'9' : letter != kForm[n]) return std::nullopt;
  }
  const auto number = [&text](qsizetype from, qsizetype length) {
    int value = 0;
    for (qsizetype n = from; n < from + length; ++n)
      value = value * 10 + (text.at(n).unicode() - u'0');
    return value;
  };
  const int year = number(0, 4);
  const int month = number(5, 2);
  const int day = number(8, 2);
  const int hour = number(11, 2);
  const int minute = number(14, 2);
  const int second = number(17, 2);
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59)
    return std::nullopt;
  return daysSinceEpoch(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

std::int64_t parseUtc(const QString& text) {
  if (const std::optional<std::int64_t> plain = plainUtc(text)) return *plain;
  QDateTime time = QDateTime::fromString(text, Qt::ISODate);
  return time.isValid() ? time.toSecsSinceEpoch() : 0;
}

// The columns every query of stages selects, in this order.
constexpr const char* kStageColumns =
    "id, started_utc, level_index, speed, text_no, seconds_played, letters_typed, misses, outcome";

StageRecord stageAt(const QSqlQuery& query) {
  StageRecord record;
  record.startedUtc = parseUtc(query.value(1).toString());
  record.levelIndex = query.value(2).toInt();
  record.speed = query.value(3).toInt();
  record.textNo = query.value(4).toInt();
  record.secondsPlayed = query.value(5).toInt();
  record.lettersTyped = query.value(6).toLongLong();
  record.misses = query.value(7).toLongLong();
  record.outcome = outcomeNamed(query.value(8).toString()).value_or(StageOutcome::Lost);
  return record;
}

std::optional<double> figureAt(const QSqlQuery& query, int column) {
  const QVariant value = query.value(column);
  if (value.isNull()) return std::nullopt;
  return value.toDouble();
}

// SQLite opens a file: name with these parameters, never creating it.
QString uriOf(const fs::path& file, const char* parameters) {
  return QUrl::fromLocalFile(QString::fromStdString(file.string())).toString(QUrl::FullyEncoded) +
         QLatin1Char('?') + QLatin1String(parameters);
}

// Something beside the file that SQLite reads only by writing: a WAL with
// frames (its index, the -shm, is built or marked as it is read) or a
// journal it would roll back, hot or not.
bool readingWouldWrite(const fs::path& file) {
  for (const char* const suffix : {"-wal", "-journal"}) {
    const std::optional<struct stat> status = linkStatus(companion(file, suffix));
    if (status && status->st_size > 0) return true;
  }
  return false;
}

RecordTrouble troubleOfCopy(ReadingCopy::Outcome outcome) {
  switch (outcome) {
    case ReadingCopy::Outcome::TooLarge:
      return trouble(RecordTrouble::Kind::TooLarge);
    case ReadingCopy::Outcome::KeptChanging:
      return trouble(RecordTrouble::Kind::Locked, "written to throughout the copy");
    default:
      return trouble(RecordTrouble::Kind::Unusable, "no private copy could be made to read");
  }
}

}  // namespace

// One Qt SQL connection of its own; Qt names connections, so the name is
// the object's address, unique while it lives. Nothing of it is shared, so
// a book may live on any one thread.
struct RecordBook::Connection {
  Connection(fs::path path, int statementBoundMs)
      : file(std::move(path)),
        name(QStringLiteral("brellik-records-%1").arg(reinterpret_cast<quintptr>(this))),
        guard(std::chrono::milliseconds(statementBoundMs)) {}
  ~Connection() { close(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  QSqlDatabase database() const { return QSqlDatabase::database(name, false); }

  // Opens `target` (the file's name, or a file: URI with `options` saying so)
  // and holds SQLite down before the first statement.
  std::optional<RecordTrouble> connect(const QString& target, const QString& options) {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    database.setDatabaseName(target);
    database.setConnectOptions(options);
    if (!database.open()) return troubleFrom(database.lastError(), file);
    if (!guard.protect(database))
      return trouble(RecordTrouble::Kind::Unusable, "SQLite's defensive settings were refused");
    return std::nullopt;
  }

  void close() {
    if (!QSqlDatabase::contains(name)) return;
    database().close();
    QSqlDatabase::removeDatabase(name);
  }

  // Every statement starts here, with the whole of its bound.
  bool exec(QSqlQuery& query, const QString& statement) {
    guard.startStatement();
    return query.exec(statement);
  }
  bool exec(QSqlQuery& query) {
    guard.startStatement();
    return query.exec();
  }

  // Runs one statement whose rows, if any, do not matter.
  std::optional<QSqlError> run(const QString& statement) {
    QSqlQuery query(database());
    if (exec(query, statement)) return std::nullopt;
    return query.lastError();
  }

  RecordTrouble fail(const QSqlError& error) {
    RecordTrouble found = troubleFrom(error, file);
    if (readOnly) return found;
    if (QSqlDatabase::contains(name)) run(QStringLiteral("ROLLBACK"));
    if (found.kind == RecordTrouble::Kind::Damaged) {
      guard.closeAsItIs();
      close();
      found.keptAs = putAside(file);
    }
    return found;
  }

  // WAL lets one copy read while another writes; each commit reaches the
  // disk by the next checkpoint, which is enough for records of play. Two
  // copies switching a new file at once would each wait for the other, so
  // SQLite answers one of them "busy" at once; that one tries again.
  std::optional<RecordTrouble> configure(int busyTimeoutMs) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
      QSqlQuery mode(database());
      if (exec(mode, QStringLiteral("PRAGMA journal_mode = WAL")) && mode.next()) {
        const bool wal =
            mode.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
        if (wal) break;
        return trouble(writableFolder(file) ? RecordTrouble::Kind::Unusable
                                            : RecordTrouble::Kind::ReadOnly);
      }
      if (kindOf(mode.lastError(), file) != RecordTrouble::Kind::Locked ||
          waited.elapsed() >= busyTimeoutMs)
        return fail(mode.lastError());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (const char* const pragma : {"PRAGMA synchronous = NORMAL", "PRAGMA foreign_keys = ON"})
      if (const auto error = run(QString::fromLatin1(pragma))) return fail(*error);
    return std::nullopt;
  }

  // The file's layout version, or the trouble of one no version wrote.
  std::variant<int, RecordTrouble> layoutVersion() {
    QSqlQuery version(database());
    if (!exec(version, QStringLiteral("PRAGMA user_version")) || !version.next())
      return fail(version.lastError());
    const int found = version.value(0).toInt();
    // A negative version is none this game ever wrote: a layout it does not know.
    if (found < 0 || found > kLayoutVersion) return trouble(RecordTrouble::Kind::Newer);
    return found;
  }

  // What stands under our names and on our tables is what the steps up to
  // `version` made, statement for statement, and the file holds no trigger
  // and no view at all.
  std::optional<RecordTrouble> checkLayout(int version) {
    std::vector<QString> expected;
    for (int step = 0; step < version; ++step)
      for (const char* const statement : kLayoutSteps[static_cast<std::size_t>(step)].creates)
        expected.push_back(QString::fromLatin1(statement));
    QStringList names;
    for (const char* const ours : kOurNames) names << QStringLiteral("'%1'").arg(ours);
    QSqlQuery schema(database());
    if (!exec(schema, QStringLiteral("SELECT sql FROM sqlite_schema WHERE type IN ('trigger', "
                                     "'view') OR name IN (%1) OR tbl_name IN (%1)")
                          .arg(names.join(QLatin1Char(',')))))
      return fail(schema.lastError());
    std::vector<QString> found;
    while (schema.next()) found.push_back(schema.value(0).toString());
    if (schema.lastError().isValid()) return fail(schema.lastError());
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    if (found != expected) return trouble(RecordTrouble::Kind::Altered);
    return std::nullopt;
  }

  // The transaction takes the write lock before it reads the version, so two
  // copies opening one new file at once lay it out once.
  std::optional<RecordTrouble> bringUpToDate() {
    if (const auto error = run(QStringLiteral("BEGIN IMMEDIATE"))) return fail(*error);
    const std::variant<int, RecordTrouble> version = layoutVersion();
    std::optional<RecordTrouble> refused;
    if (const auto* const found = std::get_if<RecordTrouble>(&version))
      refused = *found;
    else
      refused = checkLayout(std::get<int>(version));
    if (refused) {
      run(QStringLiteral("ROLLBACK"));
      return refused;
    }
    const int found = std::get<int>(version);
    for (int step = found; step < kLayoutVersion; ++step)
      if (auto stopped = takeStep(kLayoutSteps[static_cast<std::size_t>(step)])) return stopped;
    if (found < kLayoutVersion) {
      if (const auto error = run(QStringLiteral("PRAGMA user_version = %1").arg(kLayoutVersion)))
        return fail(*error);
    }
    if (const auto error = run(QStringLiteral("COMMIT"))) return fail(*error);
    return std::nullopt;
  }

  std::optional<RecordTrouble> takeStep(const LayoutStep& step) {
    for (const char* const statement : step.creates)
      if (const auto error = run(QString::fromLatin1(statement))) return fail(*error);
    for (const auto& [table, rows] : step.fills) {
      QSqlQuery fill(database());
      guard.startStatement(kFillBound);
      if (!fill.exec(QStringLiteral("INSERT INTO %1 %2").arg(table, rows)))
        return fail(fill.lastError());
    }
    return std::nullopt;
  }

  // Where the totals are read from: their tables, or the rows of a file of
  // the first layout, opened to read, which keeps none.
  QString levelTotals() const {
    return totalsKept() ? QStringLiteral("level_total")
                        : QStringLiteral("(%1)").arg(kLevelTotalsOfRows);
  }
  QString letterTotals() const {
    return totalsKept() ? QStringLiteral("letter_total")
                        : QStringLiteral("(%1)").arg(kLetterTotalsOfRows);
  }
  bool totalsKept() const { return layout >= 2; }

  // Within the transaction that adds the stage's rows.
  std::optional<RecordTrouble> addToTotals(const StageRecord& record) {
    QSqlQuery level(database());
    level.prepare(QStringLiteral(
        "INSERT INTO level_total (level_index, stages, best, figure_sum, figured)"
        " VALUES (?, 1, ?, ?, ?) ON CONFLICT (level_index) DO UPDATE SET stages = stages + 1,"
        " best = CASE WHEN best IS NULL OR excluded.best > best THEN excluded.best ELSE best END,"
        " figure_sum = figure_sum + excluded.figure_sum, figured = figured + excluded.figured"));
    const std::optional<double> perMinute = record.lettersPerMinute();
    level.addBindValue(record.levelIndex);
    level.addBindValue(perMinute ? QVariant(*perMinute) : QVariant(QMetaType(QMetaType::Double)));
    level.addBindValue(perMinute.value_or(0.0));
    level.addBindValue(perMinute ? 1 : 0);
    if (!exec(level)) return fail(level.lastError());
    QSqlQuery letter(database());
    letter.prepare(
        QStringLiteral("INSERT INTO letter_total (letter, misses) VALUES (?, ?)"
                       " ON CONFLICT (letter) DO UPDATE SET misses = misses + excluded.misses"));
    for (const auto& [code, count] : record.missesByLetter) {
      letter.bindValue(0, static_cast<int>(code));
      letter.bindValue(1, static_cast<qlonglong>(count));
      if (!exec(letter)) return fail(letter.lastError());
    }
    return std::nullopt;
  }

  // What a query that fails leaves behind: the trouble, which stays.
  template <typename Result>
  Result failed(const QSqlQuery& query, std::optional<RecordTrouble>& trouble) {
    trouble = broken = fail(query.lastError());
    return {};
  }

  fs::path file;
  QString name;
  SqliteGuard guard;
  bool readOnly = false;                // opened to read: nothing is ever moved
  int layout = kLayoutVersion;          // the file's layout version, older only when read
  std::unique_ptr<ReadingCopy> copy;    // what is read, when not the file itself
  std::optional<RecordTrouble> broken;  // once damaged or gone, it stays so
};

RecordBook::RecordBook(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

RecordBook::~RecordBook() = default;

RecordBook::Opened RecordBook::open(const fs::path& file, int busyTimeoutMs, int statementBoundMs) {
  if (SavingOff::active()) return {nullptr, trouble(RecordTrouble::Kind::ReadOnly)};
  FileDescriptor pinned;
  if (auto refused = refuseWhatIsNoFile(file, pinned)) return {nullptr, std::move(refused)};
  auto connection = std::make_unique<Connection>(file, statementBoundMs);
  if (auto refused =
          connection->connect(QString::fromStdString(file.string()),
                              QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs)))
    return {nullptr, std::move(refused)};
  if (auto found = connection->configure(busyTimeoutMs)) return {nullptr, std::move(found)};
  if (!sameRegularFile(file, pinned)) return {nullptr, trouble(RecordTrouble::Kind::NotAFile)};
  if (auto found = connection->bringUpToDate()) return {nullptr, std::move(found)};
  return {std::unique_ptr<RecordBook>(new RecordBook(std::move(connection))), std::nullopt};
}

// The file itself when SQLite can read it as it stands, immutable: nothing
// beside it to read, so nothing to lock, index or roll back. Otherwise a
// private copy of it and its journals, which SQLite may change at will.
RecordBook::Opened RecordBook::openToRead(const fs::path& file, int busyTimeoutMs,
                                          int statementBoundMs) {
  if (SavingOff::active()) return {nullptr, std::nullopt};
  FileDescriptor pinned;
  if (auto refused = refuseWhatIsNoFile(file, pinned)) return {nullptr, std::move(refused)};
  if (!pinned.valid()) return {nullptr, std::nullopt};
  auto connection = std::make_unique<Connection>(file, statementBoundMs);
  connection->readOnly = true;
  const QString options =
      QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs);
  QString target = uriOf(file, "mode=ro&immutable=1");
  if (readingWouldWrite(file)) {
    ReadingCopy::Outcome outcome{};
    connection->copy = ReadingCopy::make(file, ReadLimit::kRecords, outcome);
    if (!connection->copy) return {nullptr, troubleOfCopy(outcome)};
    target = uriOf(connection->copy->file(), "mode=rw");
  }
  if (auto refused = connection->connect(target, options)) return {nullptr, std::move(refused)};
  if (!sameRegularFile(file, pinned)) return {nullptr, trouble(RecordTrouble::Kind::NotAFile)};
  const std::variant<int, RecordTrouble> version = connection->layoutVersion();
  if (const auto* const refused = std::get_if<RecordTrouble>(&version)) return {nullptr, *refused};
  if (auto refused = connection->checkLayout(std::get<int>(version)))
    return {nullptr, std::move(refused)};
  if (std::get<int>(version) == 0) return {nullptr, std::nullopt};
  connection->layout = std::get<int>(version);
  return {std::unique_ptr<RecordBook>(new RecordBook(std::move(connection))), std::nullopt};
}

std::optional<RecordTrouble> RecordBook::add(const StageRecord& record) {
  Connection& connection = *connection_;
  if (connection.broken) return connection.broken;
  if (const auto error = connection.run(QStringLiteral("BEGIN IMMEDIATE")))
    return connection.broken = connection.fail(*error);
  QSqlQuery stage(connection.database());
  stage.prepare(
      QStringLiteral("INSERT INTO stage (started_utc, level_index, speed, text_no, seconds_played,"
                     " letters_typed, misses, outcome, letters_per_minute)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  const std::optional<double> perMinute = record.lettersPerMinute();
  for (const QVariant& value :
       {QVariant(formatUtc(record.startedUtc)), QVariant(record.levelIndex), QVariant(record.speed),
        QVariant(record.textNo), QVariant(record.secondsPlayed),
        QVariant(static_cast<qlonglong>(record.lettersTyped)),
        QVariant(static_cast<qlonglong>(record.misses)), QVariant(outcomeName(record.outcome)),
        perMinute ? QVariant(*perMinute) : QVariant(QMetaType(QMetaType::Double))})
    stage.addBindValue(value);
  if (!connection.exec(stage)) return connection.broken = connection.fail(stage.lastError());
  const QVariant id = stage.lastInsertId();
  stage.finish();
  QSqlQuery miss(connection.database());
  miss.prepare(
      QStringLiteral("INSERT INTO stage_miss (stage_id, letter, misses) VALUES (?, ?, ?)"));
  for (const auto& [letter, count] : record.missesByLetter) {
    miss.bindValue(0, id);
    miss.bindValue(1, static_cast<int>(letter));
    miss.bindValue(2, static_cast<qlonglong>(count));
    if (!connection.exec(miss)) return connection.broken = connection.fail(miss.lastError());
  }
  miss.finish();
  if (auto refused = connection.addToTotals(record)) return connection.broken = refused;
  if (const auto error = connection.run(QStringLiteral("COMMIT")))
    return connection.broken = connection.fail(*error);
  return std::nullopt;
}

std::vector<StageRecord> RecordBook::recent(std::size_t count,
                                            std::optional<RecordTrouble>& trouble,
                                            PerLetter perLetter) {
  Connection& connection = *connection_;
  trouble = connection.broken;
  if (trouble) return {};
  QSqlQuery stages(connection.database());
  stages.setForwardOnly(true);
  stages.prepare(QStringLiteral("SELECT %1 FROM stage ORDER BY id DESC LIMIT ?")
                     .arg(QLatin1String(kStageColumns)));
  stages.addBindValue(static_cast<qulonglong>(count));
  std::vector<std::pair<qlonglong, StageRecord>> found;
  if (!connection.exec(stages)) return connection.failed<std::vector<StageRecord>>(stages, trouble);
  while (stages.next()) found.emplace_back(stages.value(0).toLongLong(), stageAt(stages));
  if (stages.lastError().isValid())
    return connection.failed<std::vector<StageRecord>>(stages, trouble);
  stages.finish();
  std::vector<StageRecord> records;
  if (perLetter == PerLetter::Without) {
    for (auto& [id, record] : found) records.push_back(std::move(record));
    return records;
  }
  QSqlQuery misses(connection.database());
  misses.setForwardOnly(true);
  misses.prepare(QStringLiteral("SELECT letter, misses FROM stage_miss WHERE stage_id = ?"));
  for (auto& [id, record] : found) {
    misses.bindValue(0, id);
    if (!connection.exec(misses))
      return connection.failed<std::vector<StageRecord>>(misses, trouble);
    while (misses.next())
      record.missesByLetter[static_cast<unsigned char>(misses.value(0).toInt())] =
          misses.value(1).toLongLong();
    if (misses.lastError().isValid())
      return connection.failed<std::vector<StageRecord>>(misses, trouble);
    records.push_back(std::move(record));
  }
  return records;
}

std::vector<StageRecord> RecordBook::ofLevel(int levelIndex, std::size_t count,
                                             std::optional<RecordTrouble>& trouble) {
  Connection& connection = *connection_;
  trouble = connection.broken;
  if (trouble) return {};
  QSqlQuery stages(connection.database());
  stages.setForwardOnly(true);
  stages.prepare(QStringLiteral("SELECT * FROM (SELECT %1 FROM stage WHERE level_index = ?"
                                " ORDER BY id DESC LIMIT ?) ORDER BY id")
                     .arg(QLatin1String(kStageColumns)));
  stages.addBindValue(levelIndex);
  stages.addBindValue(static_cast<qulonglong>(count));
  if (!connection.exec(stages)) return connection.failed<std::vector<StageRecord>>(stages, trouble);
  std::vector<StageRecord> records;
  while (stages.next()) records.push_back(stageAt(stages));
  if (stages.lastError().isValid())
    return connection.failed<std::vector<StageRecord>>(stages, trouble);
  return records;
}

std::vector<RecordBook::LevelStanding> RecordBook::standings(
    std::optional<RecordTrouble>& trouble) {
  Connection& connection = *connection_;
  trouble = connection.broken;
  if (trouble) return {};
  QSqlQuery levels(connection.database());
  levels.setForwardOnly(true);
  if (!connection.exec(levels, QStringLiteral("SELECT level_index, stages, best, figure_sum,"
                                              " figured FROM %1 ORDER BY level_index")
                                   .arg(connection.levelTotals())))
    return connection.failed<std::vector<LevelStanding>>(levels, trouble);
  std::vector<LevelStanding> standings;
  while (levels.next()) {
    const std::int64_t figured = levels.value(4).toLongLong();
    standings.push_back(
        {levels.value(0).toInt(), levels.value(1).toLongLong(), figureAt(levels, 2),
         figured > 0 ? std::optional(levels.value(3).toDouble() / static_cast<double>(figured))
                     : std::nullopt});
  }
  if (levels.lastError().isValid())
    return connection.failed<std::vector<LevelStanding>>(levels, trouble);
  return standings;
}

std::vector<RecordBook::LetterMisses> RecordBook::mostMissed(
    std::size_t count, std::optional<RecordTrouble>& trouble) {
  Connection& connection = *connection_;
  trouble = connection.broken;
  if (trouble) return {};
  QSqlQuery letters(connection.database());
  letters.setForwardOnly(true);
  letters.prepare(
      QStringLiteral("SELECT letter, misses FROM %1 WHERE misses > 0 ORDER BY misses DESC, letter"
                     " LIMIT ?")
          .arg(connection.letterTotals()));
  letters.addBindValue(static_cast<qulonglong>(count));
  if (!connection.exec(letters))
    return connection.failed<std::vector<LetterMisses>>(letters, trouble);
  std::vector<LetterMisses> most;
  while (letters.next())
    most.push_back(
        {static_cast<unsigned char>(letters.value(0).toInt()), letters.value(1).toLongLong()});
  if (letters.lastError().isValid())
    return connection.failed<std::vector<LetterMisses>>(letters, trouble);
  return most;
}

}  // namespace platform
