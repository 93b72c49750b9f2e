// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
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

 protected:
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  void destroyComponents() {
    while (!components_.empty()) components_.pop_back();
  }

  template <typename T>
  T* adopt(std::unique_ptr<T> component) {
    T* const raw = component.get();
    components_.push_back(std::move(component));
    return raw;
  }

 private:
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
