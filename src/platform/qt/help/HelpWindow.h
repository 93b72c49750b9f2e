// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QWidget>

#include "AnsiString.h"

namespace platform {

class HelpBrowser;

// Shows the game's help document, an HTML file whose topics start at anchors
// named "context-N", opened at the topic asked for. A document that cannot be
// read as a help document (missing, no regular file, too big) is said to be
// missing.
class HelpWindow final : public QWidget {
 public:
  HelpWindow();

  bool open(const AnsiString& helpFile, int context);

  QString documentText() const;
  QString shownAnchor() const { return shownAnchor_; }

 private:
  HelpBrowser* browser_;
  QString shownAnchor_;
};

}  // namespace platform
