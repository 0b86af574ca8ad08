// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dispatch.h"

#include <array>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "errors.h"
#include "text.h"

namespace skarnel {

namespace {

// A message about the field an error came from, named where the language
// names it.
std::string aboutField(const ErrorSource* source, std::string message, Language language) {
  if (source == nullptr) return message;
  const std::string_view name = texts::sourceName(source->field, language);
  if (name.empty()) return message;
  const std::array<std::string_view, 2> arguments{name, message};
  return texts::format(texts::Id::FieldError, language, arguments);
}

// What a text that is no number says. what() ends at the first NUL, and a
// text pasted into a field can hold one: the message names the field's text
// as it stands, held to one line, so that a long paste cannot push the box
// off the screen.
std::string notANumber(const ConvertError& e, Language language) {
  const std::string quoted = text::shortened(e.fieldText());
  if (const ErrorSource* source = e.source()) {
    if (const std::optional<std::string> plain = text::withoutThousandsSeparators(source->text, source->separator)) {
      const std::string figure = text::shortened(*plain);
      const std::array<std::string_view, 2> arguments{quoted, figure};
      return aboutField(source, texts::format(texts::Id::ThousandsSeparator, language, arguments), language);
    }
  }
  return aboutField(e.source(), texts::format(texts::Id::ConvertError, language, quoted), language);
}

std::string tooLarge(const OverflowError& e, Language language) {
  const ErrorSource* source = e.source();
  if (source == nullptr) return std::string(texts::text(texts::Id::OverflowError, language));
  return aboutField(source, texts::format(texts::Id::InputOverflow, language, text::shortened(source->text)),
                    language);
}

std::string notACellCount(const CellCountError& e, Language language) {
  return aboutField(e.source(), texts::format(texts::Id::CellCountError, language, text::shortened(e.fieldText())),
                    language);
}

}  // namespace

void showError(ErrorDisplay& display, const std::exception_ptr& error, Language language) noexcept {
  try {
    try {
      std::rethrow_exception(error);
    } catch (const ConvertError& e) {
      display.showError(notANumber(e, language));
    } catch (const OverflowError& e) {
      display.showError(tooLarge(e, language));
    } catch (const CellCountError& e) {
      display.showError(notACellCount(e, language));
    } catch (const OverloadError&) {
      display.showError(texts::text(texts::Id::OverloadError, language));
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
