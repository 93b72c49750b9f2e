// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "RecordsWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

#include "FilePath.h"
#include "LeftBehind.h"

using platform::RecordBook;
using platform::RecordTrouble;

namespace {

namespace fs = std::filesystem;

fs::path absoluteName(const fs::path& path) {
  std::error_code ignored;
  return fs::absolute(path, ignored).lexically_normal();
}

// The name as it stands on this system, for telling the player where it is.
fs::path writtenName(const platform::AnsiString& name) {
  std::string text = platform::toUtf8(name);
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

// Which file a name stands for: none when nothing is there.
struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const Identity&) const = default;
};

std::optional<Identity> identityOf(const fs::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
  return Identity{status.st_dev, status.st_ino};
}

// What SQLite keeps beside a file in WAL mode while it is open.
constexpr std::array<const char*, 2> kJournals = {"-wal", "-shm"};

fs::path journalOf(const fs::path& file, const char* suffix) { return file.string() + suffix; }

// The records file and its journals as they were when the book opened them.
struct OpenedFiles {
  std::optional<Identity> file;
  std::array<std::optional<Identity>, kJournals.size()> journals;

  static OpenedFiles at(const fs::path& name) {
    OpenedFiles opened{identityOf(name), {}};
    for (std::size_t n = 0; n < kJournals.size(); ++n)
      opened.journals[n] = identityOf(journalOf(name, kJournals[n]));
    return opened;
  }

  // SQLite leaves the journals of a file no longer at its name where they
  // are, and would lay them over whatever file is made at that name next:
  // the ones still the same as when opened go, any other stays.
  void removeJournalsLeftAt(const fs::path& name) const {
    for (std::size_t n = 0; n < kJournals.size(); ++n) {
      const fs::path journal = journalOf(name, kJournals[n]);
      if (journals[n] && identityOf(journal) == journals[n]) ::unlink(journal.c_str());
    }
  }
};

}  // namespace

fs::path RecordsPath(const platform::AnsiString& fileName) {
  return absoluteName(platform::resolveExisting(fileName).value_or(writtenName(fileName)));
}

// The queue between the game's thread and the writer's, and the writer's
// own book. The thread shares this object and may be left behind when the
// game closes: then it is inside a call into the book that has not returned
// within the bound (a file on a disk that does not answer). It is never
// joined, keeps this object alive, and when the call returns it touches
// nothing more (not even the book, whose connection the process's exit may
// be tearing down) but waits in pause() for the process to end. A row in the
// middle of its transaction then is either committed or, as SQLite rolls back
// what was never committed, not there at all: never half written nor twice.
// Rows still in the queue are lost with the process.
class RecordsWriter::Worker {
 public:
  Worker(fs::path file, std::function<void()> turnedOff)
      : file_(std::move(file)), turnedOff_(std::move(turnedOff)) {}

  // From the game's thread.
  void add(platform::StageRecord row) {
    {
      const std::lock_guard lock(mutex_);
      if (off_) return;
      queue_.push_back(std::move(row));
    }
    changed_.notify_all();
  }

  void stop() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
  }

  std::optional<Off> off() const {
    const std::lock_guard lock(mutex_);
    return off_;
  }

  bool caughtUpWithin(std::chrono::milliseconds bound) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, bound, [this] { return queue_.empty() && !writing_; });
  }

  // True once the thread has ended, false when it had to be left inside the
  // book after bound.
  bool endsWithin(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    return inside_.endsWithin(
        lock, changed_, [this] { return ended_; }, bound);
  }

  // The thread's body: writes what is queued, also once stopping, until
  // nothing is left.
  void run() {
    for (;;) {
      platform::StageRecord row;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !queue_.empty() || stopping_; });
        if (queue_.empty()) break;
        row = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
      }
      std::optional<Off> off = write(row);
      {
        const std::lock_guard lock(mutex_);
        writing_ = false;
        if (off) turnOff(std::move(*off));
      }
      changed_.notify_all();
    }
    inBook([this] {
      book_.reset();
      return 0;
    });
    {
      const std::lock_guard lock(mutex_);
      ended_ = true;
    }
    changed_.notify_all();
  }

 private:
  // Every call into the book goes through here: any of them can wait on the file.
  template <typename Call>
  std::invoke_result_t<Call> inBook(Call call) {
    return inside_.outside(call);
  }

  // Under the lock. The rows still queued are dropped with the records.
  void turnOff(Off off) {
    off_ = std::move(off);
    queue_.clear();
    if (!stopping_) turnedOff_();
  }

  std::optional<Off> write(const platform::StageRecord& row) {
    if (book_ && identityOf(file_) != opened_.file) {
      inBook([this] {
        book_.reset();
        return 0;
      });
      opened_.removeJournalsLeftAt(file_);
    }
    if (!book_) {
      if (std::optional<Off> off = open()) return off;
    }
    if (const std::optional<RecordTrouble> trouble = inBook([&] { return book_->add(row); }))
      return Off{*trouble, file_};
    return std::nullopt;
  }

  std::optional<Off> open() {
    RecordBook::Opened opened = inBook([this] { return RecordBook::open(file_); });
    if (opened.trouble) return Off{*opened.trouble, file_};
    book_ = std::move(opened.book);
    opened_ = OpenedFiles::at(file_);
    return std::nullopt;
  }

  const fs::path file_;
  const std::function<void()> turnedOff_;

  mutable std::mutex mutex_;
  // Told of every change: a row queued or written, stopping, the end.
  mutable std::condition_variable changed_;
  std::deque<platform::StageRecord> queue_;
  bool writing_ = false;
  bool stopping_ = false;
  bool ended_ = false;
  std::optional<Off> off_;
  platform::LeftBehind inside_;

  // Touched by the writer's thread only.
  std::unique_ptr<RecordBook> book_;
  OpenedFiles opened_;
};

RecordsWriter::RecordsWriter(platform::AnsiString fileName, std::function<void()> turnedOff)
    : fileName_(std::move(fileName)), turnedOff_(std::move(turnedOff)) {}

// The window has closed by now and the game goes on to exit. A thread still
// inside the book after the bound is left there, detached: see Worker.
void RecordsWriter::close() {
  if (std::exchange(closed_, true) || !worker_) return;
  worker_->stop();
  if (worker_->endsWithin(kCloseBound))
    thread_.join();
  else
    thread_.detach();
}

void RecordsWriter::start(fs::path file) {
  auto worker = std::make_shared<Worker>(std::move(file), turnedOff_);
  thread_ = std::thread([worker] { worker->run(); });
  worker_ = std::move(worker);
}

// The name is resolved here, as the game's texts are converted on the
// game's thread only; a name that cannot be resolved is reported under the
// name as written. No thread to write on is records that cannot be kept.
void RecordsWriter::add(platform::StageRecord row) {
  if (offBeforeStart_ || closed_) return;
  if (!worker_) {
    const std::optional<fs::path> resolved = platform::resolveForWriting(fileName_);
    if (!resolved) return turnOffBeforeStart({});
    try {
      start(absoluteName(*resolved));
    } catch (const std::system_error& error) {
      return turnOffBeforeStart(error.what());
    }
  }
  worker_->add(std::move(row));
}

void RecordsWriter::turnOffBeforeStart(std::string detail) {
  offBeforeStart_ = Off{RecordTrouble{RecordTrouble::Kind::Unusable, {}, std::move(detail)},
                        RecordsPath(fileName_)};
}

std::optional<RecordsWriter::Off> RecordsWriter::off() const {
  if (offBeforeStart_) return offBeforeStart_;
  return worker_ ? worker_->off() : std::nullopt;
}

bool RecordsWriter::caughtUpWithin(std::chrono::milliseconds bound) const {
  return !worker_ || worker_->caughtUpWithin(bound);
}
