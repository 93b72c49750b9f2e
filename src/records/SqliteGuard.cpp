// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "SqliteGuard.h"

#include <sqlite3.h>

#include <QSqlDriver>
#include <QVariant>
#include <array>
#include <utility>

namespace platform {
namespace {

// How many of SQLite's virtual machine steps pass between two looks at the
// clock: a few microseconds of work, so a statement stops close to its bound.
constexpr int kStepsBetweenLooks = 1000;

sqlite3* handleOf(const QSqlDatabase& database) {
  const QVariant handle = database.driver()->handle();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(handle.constData());
}

}  // namespace

bool SqliteGuard::protect(const QSqlDatabase& database) {
  sqlite3* const handle = handleOf(database);
  if (handle == nullptr) return false;
  // Defensive: no writable schema, no journal mode off, no direct page edits.
  // The rest take from the file what could run code of its making.
  const std::array<std::pair<int, int>, 4> settings = {{
      {SQLITE_DBCONFIG_DEFENSIVE, 1},
      {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
      {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
      {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
  }};
  for (const auto& [setting, wanted] : settings) {
    int now = -1;
    if (sqlite3_db_config(handle, setting, wanted, &now) != SQLITE_OK || now != wanted)
      return false;
  }
  sqlite3_progress_handler(handle, kStepsBetweenLooks, &SqliteGuard::onProgress, this);
  handle_ = handle;
  return true;
}

void SqliteGuard::closeAsItIs() {
  auto* const handle = static_cast<sqlite3*>(handle_);
  if (handle == nullptr) return;
  int keep = 1;
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_file_control(handle, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
}

void SqliteGuard::startStatement() { startStatement(bound_); }

void SqliteGuard::startStatement(std::chrono::milliseconds bound) {
  deadline_ = std::chrono::steady_clock::now() + bound;
}

int SqliteGuard::onProgress(void* self) {
  return std::chrono::steady_clock::now() >= static_cast<SqliteGuard*>(self)->deadline_ ? 1 : 0;
}

}  // namespace platform
