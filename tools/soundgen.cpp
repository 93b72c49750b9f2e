// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// Writes the game's two sound effects, pon.wav and Clear.wav, into one folder.
//
// The shipped WAV files are checked against this program's output byte for byte, possibly on a
// machine with a different C library. Library sin/exp may differ there in the last bit, so the
// waveforms use only basic arithmetic and our own series.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Samples = std::vector<double>;

// Taylor series after reducing the argument to [-pi, pi]; 30 terms are far beyond double
// precision there.
double Sine(double radians) {
  const double turns = radians / kTwoPi;
  const double whole =
      static_cast<double>(static_cast<long long>(turns + (turns < 0 ? -0.5 : 0.5)));
  const double x = radians - whole * kTwoPi;
  double term = x;
  double sum = x;
  for (int n = 1; n < 30; ++n) {
    term *= -x * x / static_cast<double>((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

// Valid for the decays used here (x <= 0, |x| up to a few hundred): halve until the series
// converges fast, then square back.
double Exp(double x) {
  int halvings = 0;
  while (x < -0.5 || x > 0.5) {
    x /= 2.0;
    ++halvings;
  }
  double term = 1.0;
  double sum = 1.0;
  for (int n = 1; n < 20; ++n) {
    term *= x / static_cast<double>(n);
    sum += term;
  }
  for (int i = 0; i < halvings; ++i) sum *= sum;
  return sum;
}

double Seconds(std::size_t sample) {
  return static_cast<double>(sample) / static_cast<double>(kSampleRate);
}

std::size_t SampleCount(double seconds) {
  return static_cast<std::size_t>(seconds * static_cast<double>(kSampleRate) + 0.5);
}

struct Partial {
  double ratio;      // of the note's fundamental
  double amplitude;  // relative to the fundamental
  double decay;      // seconds for the partial to fall to 1/e
};

struct Note {
  double start;  // seconds from the beginning of the sound
  double frequency;
  double gain;
  double attack;  // seconds of linear rise; an instant start would click
};

// Adds one struck note to the mix; everything before its start stays untouched.
void AddNote(Samples& mix, const Note& note, const std::vector<Partial>& partials) {
  for (std::size_t i = SampleCount(note.start); i < mix.size(); ++i) {
    const double t = Seconds(i) - note.start;
    const double rise = t < note.attack ? t / note.attack : 1.0;
    double value = 0.0;
    for (const Partial& p : partials) {
      value += p.amplitude * Exp(-t / p.decay) * Sine(kTwoPi * note.frequency * p.ratio * t);
    }
    mix[i] += note.gain * rise * value;
  }
}

// Brings the tail linearly to exact silence so the sound never stops on a step.
void FadeOut(Samples& mix, double seconds) {
  const std::size_t length = SampleCount(seconds);
  const std::size_t begin = mix.size() > length ? mix.size() - length : 0;
  const std::size_t span = mix.size() - begin;
  for (std::size_t i = begin; i < mix.size(); ++i) {
    mix[i] *= static_cast<double>(mix.size() - 1 - i) / static_cast<double>(span);
  }
}

Samples Blip() {
  Samples mix(SampleCount(0.090), 0.0);
  AddNote(mix, {0.0, 880.0, 1.0, 0.004}, {{1.0, 1.0, 0.020}, {2.0, 0.15, 0.010}});
  FadeOut(mix, 0.010);
  return mix;
}

// A rising C major arpeggio with bell-like partials that die away faster than the fundamental.
Samples Chime() {
  Samples mix(SampleCount(1.050), 0.0);
  const std::vector<Partial> bell{{1.0, 1.0, 0.32}, {2.0, 0.35, 0.16}, {3.0, 0.12, 0.09}};
  AddNote(mix, {0.00, 1046.50, 0.8, 0.006}, bell);
  AddNote(mix, {0.11, 1318.51, 0.8, 0.006}, bell);
  AddNote(mix, {0.22, 1567.98, 1.0, 0.006}, bell);
  FadeOut(mix, 0.120);
  return mix;
}

double Peak(const Samples& mix) {
  double peak = 0.0;
  for (const double v : mix) {
    const double magnitude = v < 0 ? -v : v;
    if (magnitude > peak) peak = magnitude;
  }
  return peak;
}

// Scales the loudest sample to `level` of full scale; both sounds stay well clear of clipping.
std::vector<std::int16_t> ToPcm(const Samples& mix, double level) {
  const double peak = Peak(mix);
  const double scale = peak > 0.0 ? level * 32767.0 / peak : 0.0;
  std::vector<std::int16_t> pcm;
  pcm.reserve(mix.size());
  for (const double v : mix) {
    const double scaled = v * scale;
    const double rounded = scaled < 0 ? scaled - 0.5 : scaled + 0.5;
    pcm.push_back(static_cast<std::int16_t>(static_cast<long>(rounded)));
  }
  return pcm;
}

void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
  }
}

std::string WavBytes(const std::vector<std::int16_t>& pcm) {
  constexpr std::uint32_t kChannels = 1;
  constexpr std::uint32_t kBytesPerSample = 2;
  const auto data_size = static_cast<std::uint32_t>(pcm.size() * kBytesPerSample);
  std::string out;
  out += "RIFF";
  PutLe(out, 36 + data_size, 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // integer PCM
  PutLe(out, kChannels, 2);
  PutLe(out, kSampleRate, 4);
  PutLe(out, kSampleRate * kChannels * kBytesPerSample, 4);
  PutLe(out, kChannels * kBytesPerSample, 2);
  PutLe(out, 8 * kBytesPerSample, 2);
  out += "data";
  PutLe(out, data_size, 4);
  for (const std::int16_t s : pcm) {
    PutLe(out, static_cast<std::uint16_t>(s), 2);
  }
  return out;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) {
    std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen OUTPUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  const bool ok = WriteFile(folder / "pon.wav", WavBytes(ToPcm(Blip(), 0.5))) &&
                  WriteFile(folder / "Clear.wav", WavBytes(ToPcm(Chime(), 0.7)));
  return ok ? 0 : 1;
}
