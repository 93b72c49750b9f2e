// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Form.h"
#include "StageRecorder.h"

// The player's records in a window of their own, never while a stage runs:
// offered on the main window between stages, by Ctrl+R and on its context
// menu, over the window, which waits until the records are closed.
void OfferRecords(platform::Form& window, const StageRecorder& recorder);

// The records alone, as `brellik --records` shows them, until the player
// closes them.
void ShowRecordsAlone();
