// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

namespace platform {

// Tells Qt what a screen reader should make of the widgets Qt knows only as
// plain ones: a form's window is a frame (a dialog's, an alert, read out as
// it appears, as is a message box), a label in a form reads as the text it
// shows, and the playing field is one named object, never its letters.
void installAccessibles();

}  // namespace platform
