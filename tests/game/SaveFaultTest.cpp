// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "SavingOff.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kStored = "2 5";
constexpr uid_t kNobody = 65534;
constexpr int kCannotSwitchUser = 77;

// What stands at a name, bytes included, so that a row can say what it expects.
std::string describe(const fs::path& path) {
  const fs::file_status status = fs::symlink_status(path);
  switch (status.type()) {
    case fs::file_type::not_found:
      return "nothing";
    case fs::file_type::symlink:
      return "link to " + fs::read_symlink(path).string();
    case fs::file_type::directory:
      return "folder";
    case fs::file_type::fifo:
      return "fifo";
    case fs::file_type::regular: {
      std::ifstream in(path, std::ios::binary);
      return "file " + std::string(std::istreambuf_iterator<char>(in), {});
    }
    default:
      return "other";
  }
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    names.insert(it->path().filename().string());
  }
  return names;
}

class SaveFaults;

struct SaveFault {
  const char* name;
  // Puts the fault in place after the settings were loaded; a reason when it cannot here.
  std::function<std::optional<std::string>(SaveFaults&)> make;
  bool asUnprivilegedUser;
  std::vector<std::pair<const char*, std::string>> afterwards;  // path and what stands there
  bool told;  // that the level and speed will not be there next time
};

constexpr const char* kNotKept =
    "設定ファイルに書き込めなかったので、今のレベルとスピードは次に始めるときには残っていません。";

// Whether the window closed, and what the player was shown as it did.
struct Closing {
  bool closed;
  std::vector<platform::AnsiString> shown;
};

class SaveFaults : public GameFixture, public ::testing::WithParamInterface<SaveFault> {
 public:
  ~SaveFaults() override {
    if (mounted_) ::umount2(text().c_str(), MNT_DETACH);
  }

  fs::path text() const { return folder.path() / "Text"; }
  fs::path settings() const { return text() / "datafile.dat"; }

  void replaceSettings(const std::function<void(const fs::path&)>& make) const {
    fs::remove(settings());
    make(settings());
  }

  // A file system of a few pages of its own, filled up after the settings
  // file was put back on it; its own mount namespace takes it away with the test.
  std::optional<std::string> fillTheDisk() {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr)) {
      return "mounting a small file system needs root";
    }
    if (::mount("tmpfs", text().c_str(), "tmpfs", 0, "size=64k") != 0) {
      return "no tmpfs can be mounted here";
    }
    mounted_ = true;
    folder.write("Text/datafile.dat", kStored);
    std::ofstream filler(text() / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
    return std::nullopt;
  }

  // As a run in data every player shares has it: nothing may be written.
  std::optional<std::string> turnSavingOff() {
    savingOff_.emplace();
    return std::nullopt;
  }

  Closing close() {
    const bool closed = closeWindow();
    std::vector<platform::AnsiString> texts;
    for (const auto& box : shown()) texts.push_back(box.text);
    return {closed, texts};
  }

  // As root the folder would not stop the save, so the close runs as nobody in
  // a child process, which hands back what it was shown through a pipe.
  std::optional<Closing> closeAsNobody() {
    int pipe[2];
    if (::pipe(pipe) != 0) return Closing{false, {}};
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipe[0]);
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
        ::_exit(kCannotSwitchUser);
      }
      const Closing closing = close();
      for (const platform::AnsiString& text : closing.shown) {
        const std::string line = text + "\n";
        if (::write(pipe[1], line.data(), line.size()) != static_cast<ssize_t>(line.size()))
          ::_exit(1);
      }
      ::_exit(closing.closed ? 0 : 1);
    }
    ::close(pipe[1]);
    std::string told;
    char buffer[512];
    for (ssize_t count = 0; (count = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
      told.append(buffer, static_cast<std::size_t>(count));
    ::close(pipe[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
      return Closing{false, {}};
    if (WEXITSTATUS(status) == kCannotSwitchUser) return std::nullopt;
    Closing closing{WEXITSTATUS(status) == 0, {}};
    for (std::size_t end = 0; (end = told.find('\n')) != std::string::npos; told.erase(0, end + 1))
      closing.shown.push_back(told.substr(0, end));
    return closing;
  }

 private:
  bool mounted_ = false;
  std::optional<platform::SavingOff> savingOff_;
};

std::optional<std::string> readOnlyFolder(SaveFaults& test) {
  fs::permissions(test.text(), fs::perms::owner_read | fs::perms::owner_exec |
                                   fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
  return std::nullopt;
}

std::optional<std::string> folderIsAFile(SaveFaults& test) {
  fs::remove_all(test.text());
  std::ofstream(test.text()) << "not a folder";
  return std::nullopt;
}

std::optional<std::string> settingsReplacedBy(SaveFaults& test,
                                              const std::function<void(const fs::path&)>& make) {
  test.replaceSettings(make);
  return std::nullopt;
}

const SaveFault kSaveFaults[] = {
    {"NoFault",
     [](SaveFaults&) { return std::optional<std::string>(); },
     false,
     {{"Text/datafile.dat", "file 0 12"}},
     false},
    {"DiskFull",
     [](SaveFaults& test) { return test.fillTheDisk(); },
     false,
     {{"Text/datafile.dat", "file 2 5"}},
     true},
    {"ReadOnlyFolder", readOnlyFolder, true, {{"Text/datafile.dat", "file 2 5"}}, true},
    {"SavingOff",
     [](SaveFaults& test) { return test.turnSavingOff(); },
     false,
     {{"Text/datafile.dat", "file 2 5"}},
     false},
    {"FolderIsAFile", folderIsAFile, false, {{"Text", "file not a folder"}}, true},
    {"SettingsFileIsAFolder",
     [](SaveFaults& test) {
       return settingsReplacedBy(test, [](const fs::path& p) { fs::create_directory(p); });
     },
     false,
     {{"Text/datafile.dat", "folder"}},
     true},
    {"Fifo",
     [](SaveFaults& test) {
       return settingsReplacedBy(test, [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); });
     },
     false,
     {{"Text/datafile.dat", "fifo"}},
     true},
    {"DanglingLink",
     [](SaveFaults& test) {
       return settingsReplacedBy(test,
                                 [](const fs::path& p) { fs::create_symlink("elsewhere.dat", p); });
     },
     false,
     {{"Text/datafile.dat", "link to elsewhere.dat"}, {"Text/elsewhere.dat", "nothing"}},
     true},
    {"LinkToADevice",
     [](SaveFaults& test) {
       return settingsReplacedBy(test,
                                 [](const fs::path& p) { fs::create_symlink("/dev/zero", p); });
     },
     false,
     {{"Text/datafile.dat", "link to /dev/zero"}},
     true},
    // Not a fault: a link to a regular file is written through and stays a link.
    {"LinkToAFile",
     [](SaveFaults& test) {
       std::ofstream(test.text() / "real.dat") << kStored;
       return settingsReplacedBy(test,
                                 [](const fs::path& p) { fs::create_symlink("real.dat", p); });
     },
     false,
     {{"Text/datafile.dat", "link to real.dat"}, {"Text/real.dat", "file 0 12"}},
     false},
};

// Whatever goes wrong at close, the window closes, the old settings stay
// byte for byte, no temporary file is left beside them, and the player is
// told once that the level and speed chosen will not be there next time.
TEST_P(SaveFaults, WindowClosesAndTheSettingsFileIsWholeOrUntouched) {
  const SaveFault& fault = GetParam();
  writeSettings(kStored);
  openWindow();
  selectLevelIndex(0);
  setSpeed("12");
  if (const auto reason = fault.make(*this)) GTEST_SKIP() << *reason;
  const std::set<std::string> before = namesIn(text());

  const bool unprivileged = fault.asUnprivilegedUser && ::geteuid() == 0;
  const std::optional<Closing> closing = unprivileged ? closeAsNobody() : close();
  if (!closing) GTEST_SKIP() << "cannot switch to an unprivileged user";
  EXPECT_TRUE(closing->closed);
  for (const auto& [name, expected] : fault.afterwards) {
    SCOPED_TRACE(name);
    EXPECT_EQ(describe(folder.path() / name), expected);
  }
  EXPECT_EQ(namesIn(text()), before);
  const std::vector<platform::AnsiString> notice{platform::toAnsi(kNotKept)};
  EXPECT_EQ(closing->shown, fault.told ? notice : std::vector<platform::AnsiString>());
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaults, ::testing::ValuesIn(kSaveFaults),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The level read back as it was saved is not enough: a speed that did not
// reach the file is a setting lost all the same.
class SpeedOnlySave : public SaveFaults {};

TEST_F(SpeedOnlySave, ThatFailedIsToldThoughTheLevelReadsBackTheSame) {
  writeSettings(kStored);
  openWindow();
  setSpeed("12");
  ASSERT_FALSE(readOnlyFolder(*this));
  const std::optional<Closing> closing = ::geteuid() == 0 ? closeAsNobody() : close();
  if (!closing) GTEST_SKIP() << "cannot switch to an unprivileged user";
  EXPECT_TRUE(closing->closed);
  EXPECT_EQ(describe(folder.path() / "Text/datafile.dat"), "file 2 5");
  EXPECT_EQ(closing->shown, std::vector<platform::AnsiString>{platform::toAnsi(kNotKept)});
}

class LoadFaults : public GameFixture {};

// Something that is no file where the settings belong must neither hold up
// the window nor be read: the window opens at once with the defaults.
TEST_F(LoadFaults, SettingsThatAreNoFileOpenTheWindowWithTheDefaults) {
  const std::pair<const char*, std::function<void(const fs::path&)>> faults[] = {
      {"fifo", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }},
      {"link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"dangling link", [](const fs::path& p) { fs::create_symlink("elsewhere.dat", p); }},
  };
  createWindow();
  for (const auto& [name, make] : faults) {
    SCOPED_TRACE(name);
    const fs::path settings = folder.path() / "Text" / "datafile.dat";
    fs::remove(settings);
    make(settings);
    const std::string before = describe(settings);
    Form1->Show();
    EXPECT_TRUE(Form1->visible());
    EXPECT_EQ(Form1->ComboBox1->itemIndex(), 2);
    EXPECT_EQ(Form1->Edit1->text(), "5");
    EXPECT_EQ(TextStream, nullptr);
    EXPECT_TRUE(closeWindow());
    EXPECT_EQ(describe(settings), before);
  }
}

}  // namespace
