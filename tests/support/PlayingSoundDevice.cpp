// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// A sound device for the tests, which the sound library loads as a plugin.
// Like a real one it plays only once started, by its start threshold or by
// a call: samples handed over before that wait in its buffer, and a stop (a
// drop, a close) throws away what it has not played. What it plays goes to
// a file, the moment it plays, all of it at once:
//
//   pcm_type.playing { lib "<this module>" }
//   pcm.!default { type playing file "<the file>" }

#include <alsa/asoundlib.h>
#include <alsa/pcm_external.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <string_view>

namespace {

struct Device {
  ~Device() {
    for (const int fd : {output, room[0], room[1]})
      if (fd >= 0) ::close(fd);
  }

  snd_pcm_ioplug_t io{};
  int output = -1;
  // Polled for writing, and never full: a playing device always has room.
  int room[2] = {-1, -1};
  bool playing = false;
  std::string waiting;
};

Device& deviceOf(snd_pcm_ioplug_t* io) { return *static_cast<Device*>(io->private_data); }

void playWaiting(Device& device) {
  std::string_view left = device.waiting;
  while (!left.empty()) {
    const ssize_t written = ::write(device.output, left.data(), left.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) break;
    left.remove_prefix(static_cast<std::size_t>(written));
  }
  device.waiting.clear();
}

int start(snd_pcm_ioplug_t* io) {
  Device& device = deviceOf(io);
  device.playing = true;
  playWaiting(device);
  return 0;
}

int stop(snd_pcm_ioplug_t* io) {
  Device& device = deviceOf(io);
  device.playing = false;
  device.waiting.clear();
  return 0;
}

// Playing, it has played all it was given.
snd_pcm_sframes_t pointer(snd_pcm_ioplug_t* io) {
  return static_cast<snd_pcm_sframes_t>(deviceOf(io).playing ? io->appl_ptr : io->hw_ptr);
}

// The samples come interleaved, each frame one step of the first area.
snd_pcm_sframes_t transfer(snd_pcm_ioplug_t* io, const snd_pcm_channel_area_t* areas,
                           snd_pcm_uframes_t offset, snd_pcm_uframes_t size) {
  Device& device = deviceOf(io);
  const std::size_t frameBytes = areas[0].step / 8;
  const char* const from =
      static_cast<const char*>(areas[0].addr) + areas[0].first / 8 + offset * frameBytes;
  device.waiting.append(from, size * frameBytes);
  if (device.playing) playWaiting(device);
  return static_cast<snd_pcm_sframes_t>(size);
}

int close(snd_pcm_ioplug_t* io) {
  delete &deviceOf(io);
  return 0;
}

constexpr snd_pcm_ioplug_callback_t kCallbacks = [] {
  snd_pcm_ioplug_callback_t callbacks{};
  callbacks.start = start;
  callbacks.stop = stop;
  callbacks.pointer = pointer;
  callbacks.transfer = transfer;
  callbacks.close = close;
  return callbacks;
}();

const char* fileNamed(snd_config_t* conf) {
  snd_config_iterator_t entry;
  snd_config_iterator_t next;
  snd_config_for_each(entry, next, conf) {
    snd_config_t* const setting = snd_config_iterator_entry(entry);
    const char* id = nullptr;
    const char* file = nullptr;
    if (snd_config_get_id(setting, &id) == 0 && std::string_view(id) == "file" &&
        snd_config_get_string(setting, &file) == 0)
      return file;
  }
  return nullptr;
}

// What the player asks for: interleaved 8- or 16-bit samples, one or two
// channels, a buffer of some milliseconds.
int takeWhatThePlayerAsks(snd_pcm_ioplug_t* io) {
  const unsigned int access[] = {SND_PCM_ACCESS_RW_INTERLEAVED};
  const unsigned int formats[] = {SND_PCM_FORMAT_U8, SND_PCM_FORMAT_S16_LE};
  int error = snd_pcm_ioplug_set_param_list(io, SND_PCM_IOPLUG_HW_ACCESS, 1, access);
  if (error == 0) error = snd_pcm_ioplug_set_param_list(io, SND_PCM_IOPLUG_HW_FORMAT, 2, formats);
  if (error == 0) error = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_CHANNELS, 1, 2);
  if (error == 0) error = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_RATE, 8000, 48000);
  if (error == 0)
    error = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_PERIOD_BYTES, 16, 1 << 16);
  if (error == 0) error = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_PERIODS, 2, 64);
  return error;
}

}  // namespace

extern "C" {

SND_PCM_PLUGIN_DEFINE_FUNC(playing) {
  (void)root;
  const char* const file = fileNamed(conf);
  if (file == nullptr || stream != SND_PCM_STREAM_PLAYBACK) return -EINVAL;
  auto device = std::make_unique<Device>();
  device->output = ::open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (device->output < 0 || ::pipe2(device->room, O_CLOEXEC | O_NONBLOCK) != 0) return -errno;
  snd_pcm_ioplug_t& io = device->io;
  io.version = SND_PCM_IOPLUG_VERSION;
  io.name = "A device that plays once started";
  io.callback = &kCallbacks;
  io.private_data = device.get();
  io.poll_fd = device->room[1];
  io.poll_events = POLLOUT;
  io.flags = SND_PCM_IOPLUG_FLAG_BOUNDARY_WA;
  int error = snd_pcm_ioplug_create(&io, name, stream, mode);
  if (error < 0) return error;
  Device* const created = device.release();  // the close callback deletes it from now
  error = takeWhatThePlayerAsks(&created->io);
  if (error < 0) {
    snd_pcm_ioplug_delete(&created->io);
    return error;
  }
  *pcmp = created->io.pcm;
  return 0;
}

SND_PCM_PLUGIN_SYMBOL(playing)

}  // extern "C"
