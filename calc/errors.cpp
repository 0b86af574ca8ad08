// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "errors.h"

namespace skarnel {

std::string convertErrorMessage(std::string_view fieldText) {
  std::string message;
  message.reserve(fieldText.size() + 40);
  message += '\'';
  message += fieldText;
  message += "' ist kein gültiger Gleitkommawert";
  return message;
}

ConvertError::ConvertError(std::string_view fieldText)
    : Error(convertErrorMessage(fieldText)), text_(fieldText) {}

OverflowError::OverflowError() : Error(std::string(kOverflowMessage)) {}

CellCountError::CellCountError(std::string_view fieldText)
    : Error("'" + std::string(fieldText) + "' ist keine Zellenzahl"), text_(fieldText) {}

OverloadError::OverloadError() : Error("Zellspannung unter Last 0 V oder weniger") {}

std::string withFullStop(std::string_view message) {
  std::string result(message);
  // A UTF-8 byte of 0x80 or above belongs to a character far above '.'.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
    result += '.';
  }
  return result;
}

}  // namespace skarnel
