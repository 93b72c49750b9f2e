// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "AlsaSound.h"
#include "RegularFile.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::AlsaSound;
using std::chrono::steady_clock;

// Closing allows the device a fraction of a second; far more than that is a hang.
constexpr auto kPromptClose = std::chrono::seconds(2);

struct WaveCase {
  const char* name;
  int bits;
  int channels;
  int frames;
};

void PrintTo(const WaveCase& wave, std::ostream* out) { *out << wave.name; }

std::string le(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
  return out;
}

// A count in 16 bits, low byte first, one for every two bytes: no stretch
// of it repeats within 128 KiB, so a sample written from the wrong place,
// whatever the chunk or the size of a frame, shows.
std::string samplesFor(const WaveCase& wave) {
  std::string data;
  const int bytes = wave.frames * wave.channels * wave.bits / 8;
  for (int i = 0; i < bytes; ++i) data += static_cast<char>(i % 2 == 0 ? i / 2 : i / 2 >> 8);
  return data;
}

// A wave file with a chunk the player must step over before its data.
std::string waveFile(const WaveCase& wave, const std::string& data) {
  const int blockAlign = wave.channels * wave.bits / 8;
  const std::string format = "fmt " + le(16, 4) + le(1, 2) + le(wave.channels, 2) + le(22050, 4) +
                             le(22050 * blockAlign, 4) + le(blockAlign, 2) + le(wave.bits, 2);
  const std::string extra = "LIST" + le(3, 4) + "abc" + '\0';
  const std::string body =
      "WAVE" + format + extra + "data" + le(static_cast<std::uint32_t>(data.size()), 4) + data;
  return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

bool soundLibraryLoaded() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("libasound") != std::string::npos;
}

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Within a page of full, the device's next write cannot go in.
bool pipeNearlyFull(int reader, int pipeBytes) {
  int queued = 0;
  return ioctl(reader, FIONREAD, &queued) == 0 && queued > pipeBytes - getpagesize();
}

steady_clock::duration timeToClose(std::unique_ptr<AlsaSound>& sound) {
  const auto start = steady_clock::now();
  sound.reset();
  return steady_clock::now() - start;
}

template <typename Condition>
bool waitFor(Condition condition) {
  for (int waited = 0; waited < 500 && !condition(); ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return condition();
}

// Each test gives the sound library settings of its own, whose default
// device is the one the test needs.
class SoundTest : public ::testing::Test {
 protected:
  void useDefaultDevice(const std::string& definition, const std::string& types = "") {
    folder_.write("asound.conf", types + "pcm.!default " + definition + "\n");
    setenv("ALSA_CONFIG_PATH", (folder_.path() / "asound.conf").c_str(), 1);
  }
  // A device that plays, as a real one, only once started, into the output file.
  void usePlayingDevice() {
    useDefaultDevice("{ type playing file \"" + output().string() + "\" }",
                     "pcm_type.playing { lib \"" PLAYING_SOUND_DEVICE "\" }\n");
  }
  std::filesystem::path output() const { return folder_.path() / "played.raw"; }
  // A default device that writes into a pipe; its reader, which does not
  // wait, or -1.
  int usePipeDevice() {
    if (mkfifo(output().c_str(), 0600) != 0) return -1;
    useDefaultDevice("{ type file slave.pcm { type null } file \"" + output().string() + "\" }");
    return open(output().c_str(), O_RDONLY | O_NONBLOCK);
  }

  TempFolder folder_;
};

class SoundPlaysTest : public SoundTest, public ::testing::WithParamInterface<WaveCase> {};

// The device plays what reaches it once started and takes any amount at
// once, so all of the wave is in the file once the player has handed it
// over and is gone: a sound shorter than the device's buffer too, which
// never reaches the threshold that starts the device by itself.
TEST_P(SoundPlaysTest, EverySampleIsPlayedByTheDefaultDevice) {
  usePlayingDevice();
  const std::string samples = samplesFor(GetParam());
  folder_.write("Text/tone.wav", waveFile(GetParam(), samples));
  {
    AlsaSound sound;
    sound.play("Text\\TONE.wav");
    ASSERT_TRUE(waitFor([&sound] { return sound.caughtUp(); }));
  }
  const std::string played = readAll(output());
  ASSERT_EQ(played.size(), samples.size());
  EXPECT_TRUE(played == samples) << "the samples arrived changed";
}

INSTANTIATE_TEST_SUITE_P(Waves, SoundPlaysTest,
                         ::testing::Values(WaveCase{"mono16_shorter_than_the_buffer", 16, 1, 100},
                                           WaveCase{"mono16_long", 16, 1, 9000},
                                           WaveCase{"stereo8", 8, 2, 3000}));

TEST_F(SoundTest, TheSoundLibraryLoadsWithTheFirstSoundOnly) {
  useDefaultDevice("{ type null }");
  folder_.write("Text/tone.wav", waveFile({"", 16, 1, 100}, samplesFor({"", 16, 1, 100})));
  AlsaSound sound;
  sound.play("Text\\missing.wav");
  EXPECT_FALSE(soundLibraryLoaded());
  sound.play("Text\\tone.wav");
  // Once the player has reached the device, the library is in.
  EXPECT_TRUE(waitFor(soundLibraryLoaded));
}

TEST_F(SoundTest, WithoutADeviceNothingIsHeardAndNothingIsSaid) {
  useDefaultDevice("{ type hw card 29 }");
  folder_.write("Text/tone.wav", waveFile({"", 16, 1, 100}, samplesFor({"", 16, 1, 100})));
  testing::internal::CaptureStderr();
  {
    AlsaSound sound;
    sound.play("Text\\tone.wav");
    sound.play("Text\\tone.wav");
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(soundLibraryLoaded());
}

// A device that hangs on opening (a file plugin writing into a pipe nobody
// reads) must not hold up the game: both calls return while it hangs.
TEST_F(SoundTest, AStuckDeviceNeverHoldsUpTheGame) {
  ASSERT_EQ(mkfifo(output().c_str(), 0600), 0);
  useDefaultDevice("{ type file slave.pcm { type null } file \"" + output().string() + "\" }");
  folder_.write("Text/tone.wav", waveFile({"", 16, 1, 100}, samplesFor({"", 16, 1, 100})));
  auto sound = std::make_unique<AlsaSound>();
  sound->play("Text\\tone.wav");
  sound->play("Text\\tone.wav");
  // Both were handed over while the device hung; now let it open, and go.
  const int reader = open(output().c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  sound.reset();
  close(reader);
}

struct BadSoundCase {
  const char* name;
  std::function<void(const fs::path&)> make;
};

void PrintTo(const BadSoundCase& sound, std::ostream* out) { *out << sound.name; }

// A wave whose samples fill the file up to size, as holes that take no disk.
void makeSparseWave(const fs::path& path, std::uintmax_t size) {
  const WaveCase header{"", 16, 1, 0};
  const std::string empty = waveFile(header, "");
  const std::uint32_t samples = static_cast<std::uint32_t>(size - empty.size());
  std::ofstream{path, std::ios::binary} << empty.substr(0, empty.size() - 4) << le(samples, 4);
  fs::resize_file(path, size);
}

class BadSoundTest : public SoundTest, public ::testing::WithParamInterface<BadSoundCase> {};

// A sound that is there but no file to read is silence, at once: nothing
// reaches the device, the player is not brought down, and the close does not
// wait for it.
TEST_P(BadSoundTest, IsSilenceAndTheCloseIsPrompt) {
  useDefaultDevice("{ type file slave.pcm { type null } file \"" + output().string() +
                   "\" format \"raw\" }");
  folder_.write("Text/tone.wav", waveFile({"", 16, 1, 100}, samplesFor({"", 16, 1, 100})));
  fs::create_directories(folder_.path() / "Text");
  GetParam().make(folder_.path() / "Text" / "pon.wav");
  auto sound = std::make_unique<AlsaSound>();
  sound->play("Text\\pon.wav");
  sound->play("Text\\pon.wav");
  EXPECT_LT(timeToClose(sound), kPromptClose);
  EXPECT_TRUE(readAll(output()).empty()) << "samples reached the device";
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadSoundTest,
    ::testing::Values(
        BadSoundCase{"Folder", [](const fs::path& p) { fs::create_directory(p); }},
        BadSoundCase{"Fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        BadSoundCase{"LinkToAnEndlessDevice",
                     [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        BadSoundCase{"PastTheCap",
                     [](const fs::path& p) { makeSparseWave(p, platform::ReadLimit::kSound + 1); }},
        BadSoundCase{"Gigabyte",
                     [](const fs::path& p) { makeSparseWave(p, std::uintmax_t{1} << 30); }},
        BadSoundCase{"NoWave", [](const fs::path& p) { std::ofstream{p} << "RIFF"; }}),
    [](const ::testing::TestParamInfo<BadSoundCase>& param) {
      return std::string(param.param.name);
    });

// The same player plays on after a sound that is no file to read.
TEST_F(SoundTest, AGoodSoundPlaysAfterABadOne) {
  usePlayingDevice();
  const std::string samples = samplesFor({"", 16, 1, 100});
  folder_.write("Text/Clear.wav", waveFile({"", 16, 1, 100}, samples));
  fs::create_directories(folder_.path() / "Text" / "pon.wav");
  {
    AlsaSound sound;
    sound.play("Text\\pon.wav");
    sound.play("Text\\Clear.wav");
    ASSERT_TRUE(waitFor([&sound] { return sound.caughtUp(); }));
  }
  EXPECT_TRUE(readAll(output()) == samples) << "the samples arrived changed";
}

// A device that never opens (its file a pipe nobody reads, as a sound server
// that has stopped can leave a call for a minute and more) does not hold the
// close.
TEST_F(SoundTest, ADeviceThatNeverOpensDoesNotHoldTheClose) {
  ASSERT_EQ(mkfifo(output().c_str(), 0600), 0);
  useDefaultDevice("{ type file slave.pcm { type null } file \"" + output().string() + "\" }");
  folder_.write("Text/tone.wav", waveFile({"", 16, 1, 100}, samplesFor({"", 16, 1, 100})));
  auto sound = std::make_unique<AlsaSound>();
  sound->play("Text\\tone.wav");
  ASSERT_TRUE(waitFor(soundLibraryLoaded));
  EXPECT_LT(timeToClose(sound), kPromptClose);
}

// A device that stops taking samples halfway (the pipe behind it full, its
// reader asleep) does not hold the close either; until then the player, with
// samples still to hand over, is not caught up.
TEST_F(SoundTest, ADeviceThatStopsTakingSamplesDoesNotHoldTheClose) {
  // Left open for the rest of the process: the player's thread stays in
  // its write, which a closed reader would answer with SIGPIPE.
  const int reader = usePipeDevice();
  ASSERT_GE(reader, 0);
  const int pipeBytes = fcntl(reader, F_GETPIPE_SZ);
  const WaveCase longer{"", 16, 1, pipeBytes};  // twice what the pipe holds
  folder_.write("Text/tone.wav", waveFile(longer, samplesFor(longer)));
  auto sound = std::make_unique<AlsaSound>();
  sound->play("Text\\tone.wav");
  ASSERT_TRUE(waitFor([&] { return pipeNearlyFull(reader, pipeBytes); }));
  EXPECT_FALSE(sound->caughtUp());
  EXPECT_LT(timeToClose(sound), kPromptClose);
}

// The bytes waiting in the pipe, taken out.
std::size_t drain(int reader) {
  std::size_t taken = 0;
  char buffer[16384];
  for (ssize_t count; (count = read(reader, buffer, sizeof buffer)) > 0;)
    taken += static_cast<std::size_t>(count);
  return taken;
}

struct NextSoundCase {
  const char* name;
  const char* fileName;
};

void PrintTo(const NextSoundCase& next, std::ostream* out) { *out << next.name; }

class CutOffTest : public SoundTest, public ::testing::WithParamInterface<NextSoundCase> {};

// A sound on its way to a device that takes it in time (the pipe behind the
// device full, the rest waiting) is cut off by the next sound asked for,
// though that one is missing or no file to read: of the long sound, little
// more than the pipe held is heard.
TEST_P(CutOffTest, ASoundThatCannotPlayStillCutsOffTheOnePlaying) {
  // Left open should the test fail: a player still writing would meet SIGPIPE.
  const int reader = usePipeDevice();
  ASSERT_GE(reader, 0);
  const int pipeBytes = fcntl(reader, F_GETPIPE_SZ);
  const WaveCase longer{"", 16, 1, 8 * pipeBytes};  // sixteen times what the pipe holds
  folder_.write("Text/tone.wav", waveFile(longer, samplesFor(longer)));
  fs::create_directories(folder_.path() / "Text" / "pon.wav");
  auto sound = std::make_unique<AlsaSound>();
  sound->play("Text\\tone.wav");
  ASSERT_TRUE(waitFor([&] { return pipeNearlyFull(reader, pipeBytes); }));
  sound->play(GetParam().fileName);
  std::size_t heard = 0;
  ASSERT_TRUE(waitFor([&] {
    heard += drain(reader);
    return sound->caughtUp();
  }));
  sound.reset();
  heard += drain(reader);
  close(reader);
  EXPECT_LT(heard, 2 * static_cast<std::size_t>(pipeBytes)) << "the long sound played on";
}

INSTANTIATE_TEST_SUITE_P(Next, CutOffTest,
                         ::testing::Values(NextSoundCase{"Missing", "Text\\missing.wav"},
                                           NextSoundCase{"Folder", "Text\\pon.wav"}),
                         [](const ::testing::TestParamInfo<NextSoundCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
