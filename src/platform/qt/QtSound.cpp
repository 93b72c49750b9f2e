// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "QtSound.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <QApplication>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "FilePath.h"

namespace platform {

namespace {

// A PCM wave file, as the game's two sounds are: 8- or 16-bit samples.
struct Wave {
  snd_pcm_format_t format = SND_PCM_FORMAT_S16_LE;
  unsigned channels = 1;
  unsigned rate = 22050;
  std::vector<char> frames;
  // One sample for each channel: 16-bit stereo gives 4 bytes, 8-bit mono gives 1.
  std::size_t frameBytes() const { return channels * (format == SND_PCM_FORMAT_U8 ? 1u : 2u); }
};

std::uint32_t littleEndian(const char* bytes, int count) {
  std::uint32_t value = 0;
  // Goes from the last byte down, so 0x22 0x56 becomes 0x5622, which is 22050. Without the
  // unsigned cast a byte of 0x80 or more could sign-extend and spoil the higher bits.
  for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

bool readFormat(const char* body, std::uint32_t size, Wave& wave) {
  // The size check comes first, since the fields read below reach up to byte 16 of the chunk.
  // Format tag 1 is plain PCM.
  if (size < 16 || littleEndian(body, 2) != 1) return false;
  wave.channels = littleEndian(body + 2, 2);
  wave.rate = littleEndian(body + 4, 4);
  const std::uint32_t bits = littleEndian(body + 14, 2);
  if (bits != 8 && bits != 16) return false;
  wave.format = bits == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
  return wave.channels >= 1 && wave.channels <= 2 && wave.rate > 0;
}

std::optional<Wave> readWave(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  // A file that could not be opened leaves no bytes and is turned away here too.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  Wave wave;
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const char* const chunk = bytes.data() + at;
    const std::uint32_t size = littleEndian(chunk + 4, 4);
    // The loop condition keeps this subtraction from wrapping; a chunk that claims more bytes than
    // are left rejects the whole file.
    if (size > bytes.size() - at - 8) return std::nullopt;
    if (std::memcmp(chunk, "fmt ", 4) == 0) haveFormat = readFormat(chunk + 8, size, wave);
    // Samples count only after a good format chunk, which also keeps frameBytes() from being zero
    // in the modulo below.
    if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
      // Drops a partial last frame: 1003 bytes of 16-bit stereo keep 1000, that is 250 frames.
      wave.frames.assign(chunk + 8, chunk + 8 + size - size % wave.frameBytes());
      return wave;
    }
    // Chunks start on even offsets, so an odd size has a pad byte: a 5-byte body moves on by 14.
    at += 8 + size + size % 2;
  }
  return std::nullopt;
}

// The library is opened by name at run time, so a game that never sounds
// never loads it, and a machine without it is merely silent.
void quiet(const char*, int, const char*, int, const char*, ...) {}

// The library's functions, typed from its header without linking to it. load() gives a table only
// when every entry was found, so its holder can call each one without a null check.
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
    // RTLD_NOW binds the library's symbols here, so one that cannot be bound fails the load
    // instead of a later call.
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

// In microseconds, as snd_pcm_set_params takes it: 20 ms is 441 frames at 22050 Hz.
constexpr unsigned kLatencyUs = 20000;
// The most written between two looks at cutOff(): about 12 ms of sound at 22050 Hz.
constexpr snd_pcm_uframes_t kChunkFrames = 256;
constexpr int kWaitForRoomMs = 50;

}  // namespace

// Owns the sound device. The game hands it a file and goes on; the newest
// request cuts off whatever is playing, between two chunks of samples. An
// empty path is silence. The device never blocks the thread for long, so a
// stuck sound server cannot keep the game from closing.
class QtSound::Player {
 public:
  Player() : thread_([this] { run(); }) {}

  ~Player() {
    {
      // Set under the lock, or the thread could test its wait condition, miss the change and sleep
      // through the notify.
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  void request(std::filesystem::path path) {
    {
      const std::lock_guard lock(mutex_);
      // Replaces a request not yet taken, so of three made in quick succession perhaps only the
      // last is heard.
      pending_ = std::move(path);
    }
    wake_.notify_one();
  }

 private:
  void run() {
    for (;;) {
      std::optional<std::filesystem::path> path;
      bool stopping = false;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        // Takes the request and leaves pending_ empty, so cutOff() then sees only newer ones. The
        // stop flag is read under the same lock, so the two belong together.
        path.swap(pending_);
        stopping = stopping_;
      }
      // A request found along with the stop flag is still started before the loop ends.
      if (path && openDevice()) start(*path, stopping);
      if (stopping) break;
    }
    if (pcm_) alsa_->close(pcm_);
  }

  bool openDevice() {
    if (triedDevice_) return pcm_ != nullptr;
    // Set before the attempt, so a failure is remembered and later sounds do not try the device
    // again.
    triedDevice_ = true;
    alsa_ = Alsa::load();
    // Opened non-blocking, so a full buffer makes a write return -EAGAIN, on which writeFrames()
    // relies.
    if (alsa_ && alsa_->open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
      pcm_ = nullptr;
    return pcm_ != nullptr;
  }

  const Wave* waveFor(const std::filesystem::path& path) {
    auto found = waves_.find(path);
    // An unreadable file is kept as an empty entry and not read again. Map entries stay where they
    // are, so the pointer returned outlives later insertions.
    if (found == waves_.end()) found = waves_.emplace(path, readWave(path)).first;
    return found->second ? &*found->second : nullptr;
  }

  // Cuts off the sound playing and starts this one. When the game is
  // closing, the device gets what it takes at once, and no more.
  void start(const std::filesystem::path& path, bool stopping) {
    const Wave* const wave = waveFor(path);
    // Comes before the check of the wave, so that an empty path, which has none, still silences
    // what is playing.
    alsa_->drop(pcm_);
    if (!wave || !configure(*wave)) return;
    // A dropped stream takes no samples until it is prepared again.
    alsa_->prepare(pcm_);
    writeFrames(*wave, stopping);
  }

  bool configure(const Wave& wave) {
    const auto format = std::make_tuple(wave.format, wave.channels, wave.rate);
    // Sounds of the same format, channels and rate follow each other without setting the device up
    // anew.
    if (configured_ == format) return true;
    if (alsa_->setParams(pcm_, wave.format, SND_PCM_ACCESS_RW_INTERLEAVED, wave.channels, wave.rate,
                         1, kLatencyUs) < 0)
      return false;
    configured_ = format;
    return true;
  }

  bool cutOff(bool stopping) {
    const std::lock_guard lock(mutex_);
    // A stop that run() already knew of does not count, or the last request would be cut off
    // before its first chunk.
    return pending_ || (stopping_ && !stopping);
  }

  void writeFrames(const Wave& wave, bool stopping) {
    const std::size_t total = wave.frames.size() / wave.frameBytes();
    for (std::size_t done = 0; done < total && !cutOff(stopping);) {
      const auto count = std::min<snd_pcm_uframes_t>(kChunkFrames, total - done);
      const snd_pcm_sframes_t written =
          alsa_->write(pcm_, wave.frames.data() + done * wave.frameBytes(), count);
      if (written >= 0) {
        // The device may take less than it was offered; the next round goes on from the first
        // frame not taken.
        done += static_cast<std::size_t>(written);
      } else if (written == -EAGAIN) {
        // The buffer is full and the game is closing, so the rest is given up.
        if (stopping) break;
        // Bounded, so that a new request or a stop is looked for again after 50 ms at most.
        alsa_->wait(pcm_, kWaitForRoomMs);
      } else if (alsa_->recover(pcm_, static_cast<int>(written), 1) < 0) {
        // After a successful recovery, from an underrun for example, done is unchanged and the
        // same frames are offered again; a failed one ends the sound.
        return;
      }
    }
    // A sound shorter than the device's buffer would otherwise never start.
    if (alsa_->state(pcm_) == SND_PCM_STATE_PREPARED) alsa_->start(pcm_);
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<std::filesystem::path> pending_;
  bool stopping_ = false;

  // Touched by the player's thread only.
  std::optional<Alsa> alsa_;
  snd_pcm_t* pcm_ = nullptr;
  bool triedDevice_ = false;
  std::optional<std::tuple<snd_pcm_format_t, unsigned, unsigned>> configured_;
  std::map<std::filesystem::path, std::optional<Wave>> waves_;

  // Declared last: members are built in this order, and the thread uses the others as soon as it
  // starts.
  std::thread thread_;
};

// Defined here, where Player is a complete type, as its unique_ptr needs.
QtSound::QtSound() = default;
QtSound::~QtSound() = default;

void QtSound::play(const AnsiString& fileName) {
  const auto resolved = resolveExisting(fileName);
  if (!resolved) {
    // Silences the sound playing, but makes no player, and so no thread, just for a missing file.
    if (player_) player_->request({});
    QApplication::beep();
    return;
  }
  if (!player_) player_ = std::make_unique<Player>();
  player_->request(*resolved);
}

}  // namespace platform
