// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

// Implemented on Qt, in qt/controls/Control.cpp.

#include <cstdint>
#include <memory>

#include "Component.h"
#include "Container.h"
#include "Font.h"

namespace platform {

class View;
struct WidgetAccess;

// A visible component. Its geometry is its own 32-bit state; the widget only
// mirrors it, so a label can drift far beyond what a widget may be placed at.
class Control : public Component {
 public:
  Control(AnsiString name, Container& parent);
  ~Control() override;

  std::int32_t left() const { return left_; }
  std::int32_t top() const { return top_; }
  std::int32_t width() const {
    settle();
    return width_;
  }
  std::int32_t height() const {
    settle();
    return height_;
  }
  void setLeft(std::int32_t left);
  void setTop(std::int32_t top);
  void setWidth(std::int32_t width);
  void setHeight(std::int32_t height);
  void setBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  Font& font() { return font_; }
  const Font& font() const { return font_; }

  Container& parent() const { return parent_; }

  // Does now what was left until the control is shown: a read of its size, a
  // look at its widget and the showing of its form all come here first.
  void settle() const;

 protected:
  // Takes the view that shows this control; it is placed in the parent at once.
  void attach(std::unique_ptr<View> view);
  View& view() const { return *view_; }
  virtual void fontChanged();
  void syncGeometry();
  // While its form is hidden, what only the look needs is left until
  // settle(): true when it was, with `stale` marking what is owed.
  bool leftUntilShown(bool& stale);
  virtual void settleDeferred();

 private:
  friend struct WidgetAccess;

  bool shown() const;
  void applyWidgetFont();
  void setWidgetFont();

  Container& parent_;
  std::unique_ptr<View> view_;  // deleted by this control, before its parent's view
  std::int32_t left_ = 0;
  std::int32_t top_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  bool enabled_ = true;
  bool deferred_ = false;
  bool widgetFontStale_ = false;
  Font font_;
};

}  // namespace platform
