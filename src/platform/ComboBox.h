// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

// Implemented on Qt, in qt/controls/ComboBox.cpp.

#include <vector>

#include "Control.h"
#include "Events.h"

namespace platform {

// A drop-down list the player picks from but cannot type into.
class ComboBox : public Control {
 public:
  ComboBox(AnsiString name, Container& parent);

  void addItem(const AnsiString& item);
  const std::vector<AnsiString>& items() const { return items_; }

  // -1 when nothing is selected; an index outside the list clears the selection.
  int itemIndex() const;
  // Choosing from code does not run OnChange; only the player's pick does.
  void setItemIndex(int index);

  int itemHeight() const { return itemHeight_; }
  void setItemHeight(int height);

  // Typed by the player into a picked item, if any; the level list has none.
  const AnsiString& imeName() const { return imeName_; }
  void setImeName(const AnsiString& name) { imeName_ = name; }

  NotifyEvent OnChange;

 private:
  std::vector<AnsiString> items_;
  int itemHeight_ = 16;
  AnsiString imeName_;
};

}  // namespace platform
