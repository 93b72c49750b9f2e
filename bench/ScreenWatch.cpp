// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "ScreenWatch.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>

#include <stdexcept>
#include <utility>

#include "ProcessFigures.h"

namespace bench {

namespace {

// Rows count from field.top, which readRow adds.
constexpr int kMarkerRow = 220;   // inside the 9-pixel bar under the letters
constexpr int kLettersRow = 150;  // through the middle of the small letters
// Serves as the mask for the 24 colour bits as well, so anything above them in a pixel is ignored
// in comparisons.
constexpr unsigned long kWhite = 0xFFFFFF;
// The longest sleep between two passes of watch, where it becomes a poll timeout of 4 ms.
constexpr std::int64_t kQuietNs = 4'000'000;
// A key is given up on once both have passed without the marker moving on:
// the time for a player, and the frames a game some fifty times slower under
// a simulator takes to get to the key, so that such a game is not sent the
// next letter before it has taken the last one and falls out of step.
constexpr std::int64_t kGiveUpAfterNs = 150'000'000;
constexpr std::int64_t kGiveUpAfterUpdates = 8;

// Windows that vanish while we look at them are no fault of ours.
int ignoreErrors(::Display*, XErrorEvent*) { return 0; }

}  // namespace

ScreenWatch::ScreenWatch(const std::string& displayName)
    : display_(XOpenDisplay(displayName.c_str())) {
  if (!display_) throw std::runtime_error("cannot open display " + displayName);
  // Xlib's default handler ends the program on a protocol error. This one holds for the whole
  // process, so failed requests must be noticed by their return values.
  XSetErrorHandler(ignoreErrors);
  root_ = DefaultRootWindow(display_);
  int damageError = 0, major = 0, minor = 0, ignored = 0;
  if (!XDamageQueryExtension(display_, &damageEvent_, &damageError) ||
      !XTestQueryExtension(display_, &ignored, &ignored, &major, &minor))
    throw std::runtime_error("the X server lacks DAMAGE or XTEST");
  int fixesEvent = 0, fixesError = 0;
  XFixesQueryExtension(display_, &fixesEvent, &fixesError);
  // An XFixes client has to announce its version before it uses regions.
  XFixesQueryVersion(display_, &major, &minor);
  // Brings the MapNotify events of the root's children, which waitForWindow and handle rely on.
  XSelectInput(display_, root_, SubstructureNotifyMask);
  // Reports once when the damage turns from empty to non-empty, then stays silent until it is
  // subtracted. Each loop that takes a damage event must therefore call XDamageSubtract, or no
  // further drawing is seen.
  damage_ = XDamageCreate(display_, root_, XDamageReportNonEmpty);
  parts_ = XFixesCreateRegion(display_, nullptr, 0);
  // Waits until the server has handled all of this, so windows mapped after construction are not
  // missed.
  XSync(display_, False);
}

ScreenWatch::~ScreenWatch() {
  XFixesDestroyRegion(display_, parts_);
  XDamageDestroy(display_, damage_);
  XCloseDisplay(display_);
}

bool ScreenWatch::belongsTo(Window window, pid_t pid) {
  const Atom property = XInternAtom(display_, "_NET_WM_PID", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display_, window, property, 0, 1, False, XA_CARDINAL, &type,
                                        &format, &count, &after, &data);
  bool ours = false;
  // Xlib hands out format 32 items as longs, even where a long has 64 bits, hence the cast. A
  // window without the property gives a count of 0 and is taken as foreign.
  if (status == Success && data && count == 1 && format == 32)
    ours = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
  if (data) XFree(data);
  return ours;
}

void ScreenWatch::handle(const XEvent& event, pid_t pid, Window window, Play& play) {
  if (event.type == damageEvent_ + XDamageNotify) {
    // Moves the damage into parts_ and empties it, which also arms the next report.
    XDamageSubtract(display_, damage_, None, parts_);
    int count = 0;
    XRectangle* const rects = XFixesFetchRegion(display_, parts_, &count);
    // The rectangles of a region do not overlap, so their areas add up: 10 by 5 and 4 by 5 give 70
    // pixels.
    for (int i = 0; i < count; ++i) play.pixels += std::int64_t{rects[i].width} * rects[i].height;
    if (rects) XFree(rects);
    ++play.updates;
    lastDamageNs_ = nowNs();
  } else if (event.type == MapNotify && event.xmap.window != window &&
             belongsTo(event.xmap.window, pid)) {
    play.otherWindow = true;
  }
}

std::optional<ScreenWatch::Appearance> ScreenWatch::waitForWindow(pid_t pid,
                                                                  std::int64_t deadlineNs) {
  Appearance seen;
  pollfd connection{ConnectionNumber(display_), POLLIN, 0};
  // Also gives up as soon as the process has ended, rather than sitting out the deadline.
  while (nowNs() < deadlineNs && !hasEnded(pid)) {
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == MapNotify && !seen.window && belongsTo(event.xmap.window, pid)) {
        seen.window = event.xmap.window;
        seen.mappedNs = nowNs();
      } else if (event.type == damageEvent_ + XDamageNotify) {
        // Subtracted even before the window is known, or the report for its first frame would not
        // come.
        XDamageSubtract(display_, damage_, None, None);
        // Damage is watched on the root, so the first report after the mapping stands for the
        // first frame, wherever on the screen it lies.
        if (seen.window) {
          seen.firstFrameNs = nowNs();
          return seen;
        }
      }
    }
    // XPending sends queued requests before it returns 0, so nothing waits unsent here. The 5 ms
    // limit lets the loop recheck the deadline and the process when no event comes.
    poll(&connection, 1, 5);
  }
  return std::nullopt;
}

std::optional<ScreenWatch::Appearance> ScreenWatch::waitForField(Window window, unsigned long color,
                                                                 Field& field,
                                                                 std::int64_t deadlineNs) {
  // A compositor draws its pointer over the field, where the typist reads.
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, window, &attributes);
  XWarpPointer(display_, None, window, 0, 0, 0, 0, attributes.width - 1, attributes.height - 1);
  pollfd connection{ConnectionNumber(display_), POLLIN, 0};
  while (nowNs() < deadlineNs) {
    bool drawn = false;
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type != damageEvent_ + XDamageNotify) continue;
      XDamageSubtract(display_, damage_, None, None);
      drawn = true;
    }
    // The search fetches the whole window, so it runs once per drained queue and not once per
    // report. mappedNs stays 0, as no mapping is observed here.
    if (drawn && findField(window, color, field)) return Appearance{window, 0, nowNs()};
    poll(&connection, 1, 5);
  }
  return std::nullopt;
}

// The topmost row that holds the field's width in its colour, at its left end.
bool ScreenWatch::findField(Window window, unsigned long color, Field& field) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display_, window, &attributes)) return false;
  XImage* const image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  // No image can be had from a window that is gone or not viewable; the field then keeps its old
  // place.
  if (!image) return false;
  bool found = false;
  for (int y = 0; y < attributes.height && !found; ++y) {
    int run = 0;
    for (int x = 0; x < attributes.width && !found; ++x) {
      // Counts matching pixels in a row and starts again at any other colour.
      run = (XGetPixel(image, x, y) & kWhite) == color ? run + 1 : 0;
      if (run != field.width) continue;
      // x is the last pixel of the run: with a width of 641 and x at 700, the left end is 60.
      field.left = x + 1 - field.width;
      field.top = y;
      found = true;
    }
  }
  XDestroyImage(image);
  return found;
}

void ScreenWatch::typeCharacter(char c) {
  // Latin-1 keysyms equal their character codes. The unsigned cast keeps codes above 127 from
  // turning negative.
  const KeySym symbol = static_cast<unsigned char>(c);
  const KeyCode code = XKeysymToKeycode(display_, symbol);
  if (!code) return;
  // Level 0 is what the key gives without Shift. For 'A' that is 'a', which differs, so Shift is
  // held around the key; for 'a' it is not.
  const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != symbol;
  const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
  if (shifted) XTestFakeKeyEvent(display_, shift, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  if (shifted) XTestFakeKeyEvent(display_, shift, False, CurrentTime);
  XFlush(display_);
}

void ScreenWatch::pressReturn(Window window) {
  // Fake keys go to whichever window has the focus, so it is set before the key is sent.
  XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
  XSync(display_, False);
  const KeyCode code = XKeysymToKeycode(display_, XK_Return);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XFlush(display_);
}

bool ScreenWatch::resizeAndWaitDrawn(Window window, int width, int height, std::int64_t quietNs,
                                     std::int64_t deadlineNs) {
  // Brings in all events caused so far and throws them away, so that earlier drawing is not taken
  // for the answer to the resize.
  XSync(display_, False);
  while (XPending(display_)) {
    XEvent event;
    XNextEvent(display_, &event);
  }
  // The discarded events may have left damage standing, which would hold back the next report.
  XDamageSubtract(display_, damage_, None, None);
  XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(display_, False);
  std::int64_t drawnNs = 0;
  pollfd connection{ConnectionNumber(display_), POLLIN, 0};
  for (std::int64_t now = nowNs(); now < deadlineNs; now = nowNs()) {
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type != damageEvent_ + XDamageNotify) continue;
      XDamageSubtract(display_, damage_, None, None);
      drawnNs = nowNs();
    }
    // Quiet is counted from the latest report: with quietNs at 50 ms and drawing at 10 and 40 ms,
    // this returns at about 90 ms.
    if (drawnNs != 0 && nowNs() - drawnNs >= quietNs) return true;
    poll(&connection, 1, 1);
  }
  // At the deadline any drawing is enough, even if the screen never fell quiet.
  return drawnNs != 0;
}

XImage* ScreenWatch::readRow(Window window, const Field& field, int row) {
  // The caller owns the image and must destroy it; it is null when the server cannot supply the
  // row.
  return XGetImage(display_, window, field.left, field.top + row,
                   static_cast<unsigned>(field.width), 1, AllPlanes, ZPixmap);
}

FieldLook ScreenWatch::readField(Window window, const Field& field) {
  FieldLook look;
  if (XImage* const letters = readRow(window, field, kLettersRow)) {
    look.letters.reserve(static_cast<std::size_t>(field.width));
    for (int x = 0; x < field.width; ++x) look.letters.push_back(XGetPixel(letters, x, 0) & kWhite);
    XDestroyImage(letters);
  }
  XImage* const marker = readRow(window, field, kMarkerRow);
  // A row that cannot be read leaves its part of the look as it started, and watch types nothing
  // while markerLeft is negative.
  if (!marker) return look;
  for (int x = 0; x < field.width; ++x) {
    if ((XGetPixel(marker, x, 0) & kWhite) != kWhite) continue;
    if (look.markerLeft < 0) look.markerLeft = x;
    // Spans from the first white pixel to the last, gaps included: white at 10 to 12 and at 15
    // gives left 10 and width 6.
    look.markerWidth = x - look.markerLeft + 1;
  }
  XDestroyImage(marker);
  return look;
}

// A key is judged against the look it was typed at (see keyTaken).
ScreenWatch::Play ScreenWatch::watch(pid_t pid, Window window, const Field& field,
                                     const std::string* text, std::int64_t untilNs,
                                     std::int64_t lookEveryNs, const Mark* mark) {
  Play play;
  // Without a mark there is nothing to reach, so it counts as passed.
  bool marked = mark == nullptr;
  std::size_t next = 0;
  std::optional<FieldLook> typed;  // where the key not yet judged was typed
  std::int64_t typedNs = 0, typedUpdates = 0;
  std::int64_t lookedNs = nowNs();
  pollfd connection{ConnectionNumber(display_), POLLIN, 0};
  for (std::int64_t now = nowNs(); now < untilNs; now = nowNs()) {
    if (mark != nullptr && play.otherWindow) break;
    if (!marked && now >= mark->atNs) {
      // Set once, so the callback runs a single time, with the counts from before this pass takes
      // its events.
      marked = true;
      mark->reached(play);
    }
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
      handle(event, pid, window, play);
    }
    // handle stamps lastDamageNs_, so this is true when a report came in after the last look
    // began.
    const bool changed = lastDamageNs_ > lookedNs;
    const bool due = lookEveryNs > 0 ? now - lookedNs >= lookEveryNs : changed;
    if (due) {
      // Taken before the read, so that a report handled later asks for a fresh look.
      lookedNs = nowNs();
      ++play.looks;
      FieldLook look = readField(window, field);
      // With no key outstanding there is nothing to wait for, which lets the first letter go in.
      const bool taken = !typed || keyTaken(*typed, look);
      // Both limits must be exceeded: 200 ms with 8 updates still waits, and the ninth update
      // gives up.
      const bool givenUp =
          now - typedNs > kGiveUpAfterNs && play.updates - typedUpdates > kGiveUpAfterUpdates;
      if (!taken && givenUp) ++play.unconfirmed;
      if (taken || givenUp) typed.reset();
      if (text && !text->empty() && !typed && look.markerLeft >= 0) {
        typeCharacter((*text)[next]);
        // Starts the text over after its last letter, so typing lasts as long as the watch.
        next = (next + 1) % text->size();
        // Kept as it was before the key takes effect; later looks are compared with it.
        typed = std::move(look);
        typedNs = now;
        typedUpdates = play.updates;
        ++play.keys;
      }
    }
    poll(&connection, 1, static_cast<int>(kQuietNs / 1'000'000));
  }
  return play;
}

}  // namespace bench
