// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "FieldLook.h"

namespace bench {

// One connection to the benchmark's own X server: it sees windows appear,
// counts what reaches the screen (damage), and types like a player who reads
// the field: the next letter of the text it knows goes in once the white
// marker under the target shows inside the field.
class ScreenWatch {
 public:
  explicit ScreenWatch(const std::string& displayName);
  ~ScreenWatch();
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  struct Appearance {
    Window window = 0;
    std::int64_t mappedNs = 0;
    std::int64_t firstFrameNs = 0;
  };
  // The first top-level window of pid, when it was mapped and first drawn.
  std::optional<Appearance> waitForWindow(pid_t pid, std::int64_t deadlineNs);

  void pressReturn(Window window);

  // Resizes the window as a window manager would, then waits until it has
  // drawn and nothing more has reached the screen for quietNs; false when
  // nothing was drawn before deadlineNs.
  bool resizeAndWaitDrawn(Window window, int width, int height, std::int64_t quietNs,
                          std::int64_t deadlineNs);

  struct Field {
    int left = 0;  // the field's place inside the window
    int top = 0;
    int width = 641;
  };
  // Where a field of the given colour and width first shows inside the
  // window (as the game's inside a compositor's, placed where it likes),
  // once drawn there before deadlineNs; when it came is firstFrameNs.
  std::optional<Appearance> waitForField(Window window, unsigned long color, Field& field,
                                         std::int64_t deadlineNs);
  // Where the field shows now; false, and the field as it was, where it does not.
  bool findField(Window window, unsigned long color, Field& field);
  struct Play {
    std::int64_t updates = 0;  // damage reports, one per batch of drawing
    std::int64_t pixels = 0;   // area those reports covered
    std::int64_t looks = 0;    // rows of the field the typist read
    int keys = 0;
    int unconfirmed = 0;       // keys after which the marker did not move on
    bool otherWindow = false;  // e.g. the message that ends a stage
  };
  // A moment within the watch, told what has been seen so far, so that a
  // stretch of play can be measured from there with the typist at its place
  // in the text. A watch with a mark ends when another window shows, as the
  // stage is over then.
  struct Mark {
    std::int64_t atNs = 0;
    std::function<void(const Play&)> reached;
  };
  // Watches (and, given a text, types) until untilNs. The typist reads the
  // field when the screen has changed, or every lookEveryNs if that is set.
  Play watch(pid_t pid, Window window, const Field& field, const std::string* text,
             std::int64_t untilNs, std::int64_t lookEveryNs = 0, const Mark* mark = nullptr);

 private:
  FieldLook readField(Window window, const Field& field);
  XImage* readRow(Window window, const Field& field, int row);
  void typeCharacter(char c);
  void handle(const XEvent& event, pid_t pid, Window window, Play& play);
  bool belongsTo(Window window, pid_t pid);

  ::Display* display_ = nullptr;
  Window root_ = 0;
  int damageEvent_ = 0;
  unsigned long damage_ = 0;
  XserverRegion parts_ = 0;
  std::int64_t lastDamageNs_ = 0;
};

}  // namespace bench
