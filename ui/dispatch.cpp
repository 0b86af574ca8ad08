// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dispatch.h"

#include <cstdio>
#include <exception>

#include "errors.h"
#include "text.h"

namespace skarnel {

void showError(ErrorDisplay& display, const std::exception_ptr& error, Language language) noexcept {
  try {
    try {
      std::rethrow_exception(error);
    } catch (const ConvertError& e) {
      // what() ends at the first NUL, and a text pasted into a field can
      // hold one: the message names the field's text as it stands, held to
      // one line, so that a long paste cannot push the box off the screen.
      display.showError(texts::format(texts::Id::ConvertError, language, text::shortened(e.fieldText())));
    } catch (const OverflowError&) {
      display.showError(texts::text(texts::Id::OverflowError, language));
    } catch (const Error& e) {
      display.showError(e.what());
    } catch (const std::exception& e) {
      display.showError(e.what());
    } catch (...) {
      // Only code outside Skarnel throws something that is not a std::exception.
      display.showError(texts::text(texts::Id::UnknownError, language));
    }
  } catch (...) {
    // The display itself failed, most likely out of memory: there is no
    // window left to say it in, so say it once on the terminal.
    std::fputs("skarnel: an error occurred and could not be shown\n", stderr);
  }
}

}  // namespace skarnel
