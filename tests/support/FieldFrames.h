// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <map>
#include <string>
#include <vector>

#include "Image.h"
#include "Label.h"
#include "LabelPicture.h"
#include "Panel.h"

// Lets queued catch-ups and paints run, as the event loop does between steps.
void settleEvents();

// Empty once the screen shows the panel as the plain drawing does, else how
// it differs: at once where the window system has it as soon as it is drawn
// (an X server, Qt's offscreen platform), or once the compositor has shown it,
// waiting a bounded time, on weston.
std::string differenceOnScreen(const platform::Panel& panel, const QImage& plain);

// The panel drawn the plain way at its pixel ratio, in device pixels: its
// colour, then each label's picture at its place, then each image's bitmap,
// unstretched within the image's bounds.
class PlainField {
 public:
  QImage draw(const platform::Panel& panel, const std::vector<const platform::Label*>& labels,
              const std::vector<const platform::Image*>& images);

 private:
  std::map<const platform::Label*, platform::LabelPicture> pictures_;  // drawn once per look
};

// Empty when the frames agree, else how many pixels differ and the first of them.
std::string frameDifference(const QImage& shown, const QImage& plain);
