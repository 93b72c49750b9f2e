// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QSqlDatabase>
#include <chrono>

namespace platform {

// What a file can make SQLite do on one connection, held down: the file's
// schema may not run triggers, views or functions of its own, may not be
// rewritten behind SQLite's back, and every statement is stopped once it
// has worked for longer than its bound. A stopped statement fails as
// interrupted (SQLITE_INTERRUPT); nothing waits on it.
class SqliteGuard {
 public:
  explicit SqliteGuard(std::chrono::milliseconds bound) : bound_(bound) {}
  SqliteGuard(const SqliteGuard&) = delete;
  SqliteGuard& operator=(const SqliteGuard&) = delete;

  // Before the connection's first statement; false when its driver does not
  // hand out an SQLite handle or SQLite refuses a setting.
  bool protect(const QSqlDatabase& database);
  // A statement starts now: it has the whole bound again, or `bound` for
  // one known to work longer.
  void startStatement();
  void startStatement(std::chrono::milliseconds bound);
  // Closing then leaves the file and its WAL as they are: no checkpoint
  // copies frames into it, no journal file beside it is removed.
  void closeAsItIs();

 private:
  static int onProgress(void* self);

  void* handle_ = nullptr;  // SQLite's, owned by the Qt connection
  std::chrono::milliseconds bound_;
  std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::now() + bound_;
};

}  // namespace platform
