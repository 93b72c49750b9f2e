// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "FuzzPlatform.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The runner names a folder to work under, which it removes afterwards even
// when a finding aborted the process.
fs::path scratchBase() {
  if (const char* given = std::getenv("BRELLIK_FUZZ_SCRATCH")) return given;
  std::error_code error;
  return fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

fs::path makeScratchFolder() {
  const fs::path base = scratchBase();
  std::string pattern = (base / "brellik-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder for fuzzing");
  return pattern;
}

}  // namespace

FuzzPlatform& FuzzPlatform::get() {
  // Kept for the whole process: Qt must outlive every form the targets made.
  static FuzzPlatform* const platform = new FuzzPlatform;
  return *platform;
}

FuzzPlatform::FuzzPlatform() : folder_(makeScratchFolder()) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "brellik-fuzz";
  static char* argv[] = {name, nullptr};
  qt_ = std::make_unique<QApplication>(argc, argv);
  application_ = std::make_unique<platform::Application>(
      platform::Services{clock, random, measurer, responder, sound});
  application_->setTitle("Brellik");
  fs::create_directories(folder_ / "Text");
  fs::current_path(folder_);
  static const fs::path removed = folder_;
  std::atexit([] {
    std::error_code error;
    fs::remove_all(removed, error);
  });
}

void FuzzPlatform::write(const std::string& relative, std::string_view bytes) const {
  std::ofstream out(folder_ / relative, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + relative);
}

std::string FuzzPlatform::read(const std::string& relative) const {
  std::ifstream in(folder_ / relative, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// With no event loop running, the events that showing and closing post would
// pile up, and Qt looks through all of them for every new one.
void FuzzPlatform::forget() {
  QCoreApplication::processEvents();
  responder.clear();
  sound.clear();
}

void propertyFailed(const char* property, const std::string& detail) {
  std::fprintf(stderr, "property failed: %s\n  %s\n", property, detail.c_str());
  std::abort();
}
