// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The errors a calculation can raise. Handlers let them through; the
// application shows them in its error box and carries on.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace skarnel {

// Where an error arose while reading an input: which input (in its reader's
// own numbering: the window's field number), its text as it stood, and the
// decimal separator it was read with. The window names the field in its
// message and can tell what was meant.
struct ErrorSource {
  int field;
  std::string text;
  char32_t separator;
};

// Base of every error the system itself raises; what() is UTF-8.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // Null for an error that no single field caused (a result too large).
  [[nodiscard]] const ErrorSource* source() const noexcept { return source_.get(); }
  // Shared, so that copying the error (as throwing may) cannot throw.
  void setSource(ErrorSource source) { source_ = std::make_shared<const ErrorSource>(std::move(source)); }

 private:
  std::shared_ptr<const ErrorSource> source_;
};

// A field's text is not a number.
class ConvertError : public Error {
 public:
  explicit ConvertError(std::string_view fieldText);
  // The text exactly as the field held it, blanks included.
  [[nodiscard]] const std::string& fieldText() const noexcept { return text_; }

 private:
  std::string text_;
};

// A value does not fit into a double where it is stored.
class OverflowError : public Error {
 public:
  OverflowError();
};

inline constexpr std::string_view kOverflowMessage = "Gleitkommaüberlauf";

// A lithium pack's cell count that is not 1 to 12 cells in series, written
// as "3", "3S" or "3S2P".
class CellCountError : public Error {
 public:
  explicit CellCountError(std::string_view fieldText);
  [[nodiscard]] const std::string& fieldText() const noexcept { return text_; }

 private:
  std::string text_;
};

// A lithium pack whose cells would sag to 0 V or below under the current.
class OverloadError : public Error {
 public:
  OverloadError();
};

// "'abc' ist kein gültiger Gleitkommawert" for the text abc.
[[nodiscard]] std::string convertErrorMessage(std::string_view fieldText);

// The error box ends a message with a full stop, unless it is empty or already
// ends in a character no higher than the full stop itself (a blank, a comma,
// a full stop).
[[nodiscard]] std::string withFullStop(std::string_view message);

}  // namespace skarnel
