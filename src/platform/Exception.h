// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <exception>

#include "Message.h"

namespace platform {

// The error class every handler may raise; the application's guard shows it
// and the program carries on.
class Exception : public std::exception {
 public:
  explicit Exception(Message message) : message_(std::move(message)) {}
  const Message& message() const { return message_; }
  const char* what() const noexcept override { return message_.text().c_str(); }

 private:
  Message message_;
};

class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace platform
