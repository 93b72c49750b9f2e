// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "QtSound.h"
#include "TempFolder.h"

namespace {

using platform::QtSound;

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

std::string samplesFor(const WaveCase& wave) {
  std::string data;
  const int bytes = wave.frames * wave.channels * wave.bits / 8;
  for (int i = 0; i < bytes; ++i) data += static_cast<char>(i * 7 + 3);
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

// Each test gives the sound library settings of its own, whose default
// device is the one the test needs.
class SoundTest : public ::testing::Test {
 protected:
  void useDefaultDevice(const std::string& definition) {
    folder_.write("asound.conf", "pcm.!default " + definition + "\n");
    setenv("ALSA_CONFIG_PATH", (folder_.path() / "asound.conf").c_str(), 1);
  }
  std::filesystem::path output() const { return folder_.path() / "played.raw"; }

  TempFolder folder_;
};

class SoundPlaysTest : public SoundTest, public ::testing::WithParamInterface<WaveCase> {};

// The device writes what reaches it to a file, and takes any amount at once,
// so all of the wave is in the file once the player is gone.
TEST_P(SoundPlaysTest, EverySampleReachesTheDefaultDevice) {
  useDefaultDevice("{ type file slave.pcm { type null } file \"" + output().string() +
                   "\" format \"raw\" }");
  const std::string samples = samplesFor(GetParam());
  folder_.write("Text/tone.wav", waveFile(GetParam(), samples));
  {
    QtSound sound;
    sound.play("Text\\TONE.wav");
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
  QtSound sound;
  sound.play("Text\\missing.wav");
  EXPECT_FALSE(soundLibraryLoaded());
  sound.play("Text\\tone.wav");
  // Once the player has reached the device, the library is in.
  for (int waited = 0; waited < 500 && !soundLibraryLoaded(); ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(soundLibraryLoaded());
}

TEST_F(SoundTest, WithoutADeviceNothingIsHeardAndNothingIsSaid) {
  useDefaultDevice("{ type hw card 29 }");
  folder_.write("Text/tone.wav", waveFile({"", 16, 1, 100}, samplesFor({"", 16, 1, 100})));
  testing::internal::CaptureStderr();
  {
    QtSound sound;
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
  auto sound = std::make_unique<QtSound>();
  sound->play("Text\\tone.wav");
  sound->play("Text\\tone.wav");
  // Both were handed over while the device hung; now let it open, and go.
  const int reader = open(output().c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  sound.reset();
  close(reader);
}

}  // namespace
