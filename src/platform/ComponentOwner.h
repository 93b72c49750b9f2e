// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Component.h"

namespace platform {

// Owns the components of a form and finds them by name, the way the game
// finds its letter labels.
class ComponentOwner {
 public:
  ComponentOwner() = default;
  ComponentOwner(const ComponentOwner&) = delete;
  ComponentOwner& operator=(const ComponentOwner&) = delete;
  // Children go before their parents, so every widget is gone before its parent widget.
  ~ComponentOwner() { destroyComponents(); }

  Component* FindComponent(const AnsiString& name) const {
    for (const auto& component : components_) {
      if (component->name() == name) return component.get();
    }
    return nullptr;
  }

  // The component named stem followed by number in decimal, as FindComponent
  // finds it, without making that name: the motion step asks for its letters
  // by number dozens of times a second, and the numbered names are noted once,
  // as their components are made.
  Component* FindComponent(std::string_view stem, int number) const {
    if (number < 0 || number >= kNumbersNoted)
      return FindComponent(AnsiString(stem) + std::to_string(number));
    for (const Numbered& family : numbered_) {
      if (family.stem != stem) continue;
      if (static_cast<std::size_t>(number) >= family.byNumber.size()) return nullptr;
      return family.byNumber[static_cast<std::size_t>(number)];
    }
    return nullptr;
  }

 protected:
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  void destroyComponents() {
    numbered_.clear();
    while (!components_.empty()) components_.pop_back();
  }

  template <typename T>
  T* adopt(std::unique_ptr<T> component) {
    T* const raw = component.get();
    components_.push_back(std::move(component));
    noteNumber(*raw);
    return raw;
  }

 private:
  // Numbers beyond are looked for by their whole name.
  static constexpr int kNumbersNoted = 1024;

  // The components whose names are one stem and a decimal number, by number.
  struct Numbered {
    AnsiString stem;
    std::vector<Component*> byNumber;
  };

  // A name such as "Label10" is "Label" and 10, and also "Label1" and 0:
  // each way of cutting its last digits off that leaves them how a number is
  // written in decimal (so "Label01" is no number of "Label"). The first
  // component of a name is the one FindComponent finds, so it keeps its place.
  void noteNumber(Component& component) {
    const std::string_view name = component.name();
    const std::size_t firstDigit = name.find_last_not_of("0123456789") + 1;
    for (std::size_t cut = firstDigit; cut < name.size(); ++cut) {
      const std::string_view written = name.substr(cut);
      if (written.size() > 1 && written.front() == '0') continue;
      int number = 0;
      const auto [end, error] =
          std::from_chars(written.data(), written.data() + written.size(), number);
      if (error != std::errc() || number >= kNumbersNoted) continue;
      Numbered& family = familyOf(name.substr(0, cut));
      if (family.byNumber.size() <= static_cast<std::size_t>(number))
        family.byNumber.resize(static_cast<std::size_t>(number) + 1, nullptr);
      Component*& slot = family.byNumber[static_cast<std::size_t>(number)];
      if (slot == nullptr) slot = &component;
    }
  }

  Numbered& familyOf(std::string_view stem) {
    for (Numbered& family : numbered_) {
      if (family.stem == stem) return family;
    }
    return numbered_.emplace_back(Numbered{AnsiString(stem), {}});
  }

  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Numbered> numbered_;
};

}  // namespace platform
