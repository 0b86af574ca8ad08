// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one door through which every handler of the window runs. Qt cannot
// unwind an exception through its own frames, so whatever a handler throws is
// caught here, before control returns into Qt, and handed to the
// application's error display; then the program carries on with whatever the
// handler had already written.

#include <exception>
#include <string_view>
#include <utility>

#include "texts.h"

namespace skarnel {

// Where caught errors go: the application shows a modal box, tests record.
class ErrorDisplay {
 public:
  virtual ~ErrorDisplay() = default;
  // message is UTF-8, exactly as the error gives it (no full stop added).
  virtual void showError(std::string_view message) = 0;

 protected:
  ErrorDisplay() = default;
  ErrorDisplay(const ErrorDisplay&) = default;
  ErrorDisplay& operator=(const ErrorDisplay&) = default;
};

// Hands a caught exception to the display: a skarnel::Error or any other
// std::exception with its message, anything else with a generic one. The
// system's own errors (a text that is no number, an overflow) and the generic
// one are said in language; German, the window as designed, by default.
void showError(ErrorDisplay& display, const std::exception_ptr& error,
               Language language = Language::German) noexcept;

// Runs handler; nothing it throws gets past this call.
template <typename Handler>
void dispatch(ErrorDisplay& display, Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    showError(display, std::current_exception());
  }
}

// The same door, with the messages in language.
template <typename Handler>
void dispatch(ErrorDisplay& display, Language language, Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    showError(display, std::current_exception(), language);
  }
}

}  // namespace skarnel
