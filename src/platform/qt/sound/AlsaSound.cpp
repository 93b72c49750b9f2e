// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "AlsaSound.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <tuple>
#include <type_traits>

#include "FilePath.h"
#include "LeftBehind.h"
#include "RegularFile.h"
#include "WaveFile.h"

namespace platform {

namespace {

snd_pcm_format_t alsaFormat(WaveFile::Samples samples) {
  return samples == WaveFile::Samples::kUnsigned8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
}

std::optional<WaveFile> readWave(const std::filesystem::path& path) {
  const std::optional<std::string> bytes = readRegularFile(path, ReadLimit::kSound);
  if (!bytes) return std::nullopt;
  return decodeWaveFile(*bytes);
}

// The library is opened by name at run time, so a game that never sounds
// never loads it, and a machine without it is merely silent.
void quiet(const char*, int, const char*, int, const char*, ...) {}

struct Alsa {
  decltype(&snd_lib_error_set_handler) setErrorHandler;
  decltype(&snd_pcm_open) open;
  decltype(&snd_pcm_close) close;
  decltype(&snd_pcm_set_params) setParams;
  decltype(&snd_pcm_drop) drop;
  decltype(&snd_pcm_prepare) prepare;
  decltype(&snd_pcm_start) start;
  decltype(&snd_pcm_state) state;
  decltype(&snd_pcm_writei) write;
  decltype(&snd_pcm_recover) recover;
  decltype(&snd_pcm_wait) wait;

  static std::optional<Alsa> load() {
    void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::nullopt;
    Alsa alsa{};
    const bool found = resolve(library, "snd_lib_error_set_handler", alsa.setErrorHandler) &&
                       resolve(library, "snd_pcm_open", alsa.open) &&
                       resolve(library, "snd_pcm_close", alsa.close) &&
                       resolve(library, "snd_pcm_set_params", alsa.setParams) &&
                       resolve(library, "snd_pcm_drop", alsa.drop) &&
                       resolve(library, "snd_pcm_prepare", alsa.prepare) &&
                       resolve(library, "snd_pcm_start", alsa.start) &&
                       resolve(library, "snd_pcm_state", alsa.state) &&
                       resolve(library, "snd_pcm_writei", alsa.write) &&
                       resolve(library, "snd_pcm_recover", alsa.recover) &&
                       resolve(library, "snd_pcm_wait", alsa.wait);
    if (!found) return std::nullopt;
    alsa.setErrorHandler(quiet);
    return alsa;
  }

  template <typename Function>
  static bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
  }
};

constexpr unsigned kLatencyUs = 20000;
constexpr snd_pcm_uframes_t kChunkFrames = 256;
constexpr int kWaitForRoomMs = 50;
// What closing the game gives the device to finish; a sound server that has
// stopped can hold a single call for a minute and more.
constexpr std::chrono::milliseconds kCloseBound{300};

}  // namespace

// Owns the sound device. The game hands it a file and goes on; the newest
// request cuts off whatever is playing, between two chunks of samples. An
// empty path is silence.
//
// The thread shares this object with the game and may be left behind when
// the game closes: then it is inside a call into the sound library that does
// not return. It is never joined and keeps this object alive, and when the
// call returns it touches nothing (no library of ours or the standard's, so
// nothing the process's exit may be tearing down) but waits in pause() for
// the process to end. Only a thread inside the library is left, by an
// exchange on one lock-free atomic: outside it the thread runs its own
// short steps and is waited for.
class AlsaSound::Player {
 public:
  // From the game's thread.
  void request(std::filesystem::path path) {
    {
      const std::lock_guard lock(mutex_);
      pending_ = std::move(path);
    }
    wake_.notify_one();
  }

  void stop() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
  }

  // Every request taken and handed to the device (or found to be silence).
  bool caughtUp() {
    const std::lock_guard lock(mutex_);
    return !pending_ && !working_;
  }

  // True once the thread has ended, false when it had to be left inside the
  // library after bound.
  bool endsWithin(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    return library_.endsWithin(
        lock, ended_, [this] { return hasEnded_; }, bound);
  }

  // The thread's body.
  void run() {
    for (;;) {
      std::optional<std::filesystem::path> path;
      bool stopping = false;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        path.swap(pending_);
        stopping = stopping_;
        working_ = path.has_value();
      }
      if (path && openDevice()) start(*path, stopping);
      {
        const std::lock_guard lock(mutex_);
        working_ = false;
      }
      if (stopping) break;
    }
    if (pcm_) inLibrary([this] { return alsa_->close(pcm_); });
    {
      const std::lock_guard lock(mutex_);
      hasEnded_ = true;
    }
    ended_.notify_one();
  }

 private:
  // Every call into the sound library goes through here: any of them can
  // wait on a sound server.
  template <typename Call>
  std::invoke_result_t<Call> inLibrary(Call call) {
    return library_.outside(call);
  }

  bool openDevice() {
    if (triedDevice_) return pcm_ != nullptr;
    triedDevice_ = true;
    alsa_ = Alsa::load();
    if (alsa_ && inLibrary([this] {
                   return alsa_->open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
                 }) < 0)
      pcm_ = nullptr;
    return pcm_ != nullptr;
  }

  // A file that cannot be read or kept is silence, like one that is no wave.
  const WaveFile* waveFor(const std::filesystem::path& path) {
    try {
      auto found = waves_.find(path);
      if (found == waves_.end()) found = waves_.emplace(path, readWave(path)).first;
      return found->second ? &*found->second : nullptr;
    } catch (...) {
      return nullptr;
    }
  }

  // Cuts off the sound playing and starts this one. When the game is
  // closing, the device gets what it takes at once, and no more.
  void start(const std::filesystem::path& path, bool stopping) {
    const WaveFile* const wave = waveFor(path);
    inLibrary([this] { return alsa_->drop(pcm_); });
    if (!wave || !configure(*wave)) return;
    inLibrary([this] { return alsa_->prepare(pcm_); });
    writeFrames(*wave, stopping);
  }

  bool configure(const WaveFile& wave) {
    const auto format = std::make_tuple(wave.samples, wave.channels, wave.rate);
    if (configured_ == format) return true;
    if (inLibrary([&] {
          return alsa_->setParams(pcm_, alsaFormat(wave.samples), SND_PCM_ACCESS_RW_INTERLEAVED,
                                  wave.channels, wave.rate, 1, kLatencyUs);
        }) < 0)
      return false;
    configured_ = format;
    return true;
  }

  bool cutOff(bool stopping) {
    const std::lock_guard lock(mutex_);
    return pending_ || (stopping_ && !stopping);
  }

  void writeFrames(const WaveFile& wave, bool stopping) {
    const std::size_t total = wave.frameCount();
    for (std::size_t done = 0; done < total && !cutOff(stopping);) {
      const auto count = std::min<snd_pcm_uframes_t>(kChunkFrames, total - done);
      const snd_pcm_sframes_t written = inLibrary(
          [&] { return alsa_->write(pcm_, wave.frames.data() + done * wave.frameBytes(), count); });
      if (written >= 0) {
        done += static_cast<std::size_t>(written);
      } else if (written == -EAGAIN) {
        if (stopping) break;
        inLibrary([this] { return alsa_->wait(pcm_, kWaitForRoomMs); });
      } else if (inLibrary([&] { return alsa_->recover(pcm_, static_cast<int>(written), 1); }) <
                 0) {
        return;
      }
    }
    // A sound shorter than the device's buffer would otherwise never start.
    if (inLibrary([this] { return alsa_->state(pcm_); }) == SND_PCM_STATE_PREPARED)
      inLibrary([this] { return alsa_->start(pcm_); });
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<std::filesystem::path> pending_;
  bool stopping_ = false;
  bool working_ = false;
  std::condition_variable ended_;
  bool hasEnded_ = false;
  LeftBehind library_;

  // Touched by the player's thread only.
  std::optional<Alsa> alsa_;
  snd_pcm_t* pcm_ = nullptr;
  bool triedDevice_ = false;
  std::optional<std::tuple<WaveFile::Samples, unsigned, std::uint32_t>> configured_;
  std::map<std::filesystem::path, std::optional<WaveFile>> waves_;
};

AlsaSound::AlsaSound() = default;

// The game has saved its settings by now and goes on to exit. A thread
// still inside the sound library after the bound is left there, detached:
// see Player.
AlsaSound::~AlsaSound() {
  if (!player_) return;
  player_->stop();
  if (player_->endsWithin(kCloseBound))
    thread_.join();
  else
    thread_.detach();
}

bool AlsaSound::caughtUp() const { return !player_ || player_->caughtUp(); }

void AlsaSound::play(const AnsiString& fileName) {
  const auto resolved = resolveExisting(fileName);
  if (!resolved) {
    if (player_) player_->request({});
    QApplication::beep();
    return;
  }
  if (!player_) {
    auto player = std::make_shared<Player>();
    try {
      thread_ = std::thread([player] { player->run(); });
    } catch (const std::system_error&) {
      return;  // no thread to play on: silence, and the next sound tries again
    }
    player_ = std::move(player);
  }
  player_->request(*resolved);
}

}  // namespace platform
