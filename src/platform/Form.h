// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

// Implemented on Qt, in qt/controls/Form.cpp.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "Button.h"
#include "Component.h"
#include "ComponentOwner.h"
#include "Container.h"
#include "Control.h"
#include "Events.h"
#include "Font.h"

namespace platform {

class FormWindow;

class Form : public Component, public ComponentOwner, public Container {
 public:
  enum class BorderStyle { Single, Dialog };

  explicit Form(AnsiString name);
  ~Form() override;

  const AnsiString& caption() const { return caption_; }
  void setCaption(const AnsiString& caption);
  // Single borders get a minimise box; neither style can be resized or maximised.
  void setBorder(BorderStyle style, std::int32_t clientWidth, std::int32_t clientHeight);
  BorderStyle borderStyle() const { return borderStyle_; }
  std::int32_t clientWidth() const { return clientWidth_; }
  std::int32_t clientHeight() const { return clientHeight_; }
  Color color() const { return color_; }
  void setColor(Color color);
  Font& font() { return font_; }

  // The outer rectangle, frame included once the window system has drawn one,
  // counted from the corner of the screen the game plays on (Screen).
  std::int32_t left() const;
  std::int32_t top() const;
  std::int32_t width() const;
  std::int32_t height() const;
  void setLeft(std::int32_t left);
  void setTop(std::int32_t top);

  bool visible() const;
  void Show();
  void Close();
  // Asks for the keyboard for this window; nothing happens when it is already active.
  void SetFocus();
  int ShowModal();
  int modalResult() const { return modalResult_; }
  void setModalResult(int result);

  void setTabOrder(std::initializer_list<Control*> order);
  const std::vector<Control*>& tabOrder() const { return tabOrder_; }
  Button* defaultButton() const;
  Button* cancelButton() const;
  void focusWindow();
  bool windowHasFocus() const;

  template <typename T>
  T* make(const char* name, Container& parent) {
    return adopt(std::make_unique<T>(name, parent));
  }
  template <typename T>
  T* make(const char* name) {
    return adopt(std::make_unique<T>(name));
  }

  Form& form() override { return *this; }
  Color backgroundColor() const override { return color_; }

  // Something the player can ask of the window beyond its controls: an item
  // of the window's context menu, and Ctrl with a letter wherever the focus
  // is in it, both only while `offered` holds. The key goes where it always
  // does all the same, and the command runs after it.
  struct Command {
    AnsiString caption;   // the menu item
    char ctrlLetter = 0;  // 'R' for Ctrl+R
    std::function<bool()> offered;
    std::function<void()> run;
  };
  void addCommand(Command command);
  const std::vector<Command>& commands() const { return commands_; }

  // Runs once a close request has been granted.
  void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

  NotifyEvent OnShow;
  CloseEvent OnClose;
  KeyPressEvent OnKeyPress;

 private:
  friend class FormWindow;
  friend struct WidgetAccess;

  View& containerView() const override { return *view_; }
  FormWindow& window() const;
  Button* buttonWhere(bool (Button::*role)() const) const;
  void moveFrameTo(std::int32_t left, std::int32_t top);
  void focusFirstControl();
  void settleControls() const;
  // The modal run itself, for the real responder.
  int execModal();
  bool closeRequested();

  std::unique_ptr<View> view_;
  AnsiString caption_;
  BorderStyle borderStyle_ = BorderStyle::Single;
  std::int32_t clientWidth_ = 0;
  std::int32_t clientHeight_ = 0;
  Color color_ = clBtnFace;
  Font font_;
  std::vector<Control*> tabOrder_;
  int modalResult_ = mrNone;
  bool shownBefore_ = false;
  std::function<void()> onClosed_;
  std::vector<Command> commands_;
};

}  // namespace platform
