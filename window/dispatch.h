#pragma once
// The one door through which every handler of the window runs. Qt cannot
// unwind an exception through its own frames, so whatever a handler throws is
// caught here, before control returns into Qt, and handed to the
// application's error display; then the program carries on with whatever the
// handler had already written.

#include <string_view>
#include <utility>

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

// Hands the exception being handled to the display: a skarnel::Error or any
// other std::exception with its message, anything else with a generic one.
// Must be called from inside a catch block.
void showCurrentError(ErrorDisplay& display) noexcept;

// Runs handler; nothing it throws gets past this call.
template <typename Handler>
void dispatch(ErrorDisplay& display, Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    showCurrentError(display);
  }
}

}  // namespace skarnel
