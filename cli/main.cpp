// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// skarnel-calc: the command line's entry. It asks the locale for its decimal
// separator and the environment for the user's languages, as gettext reads
// them, and hands the words to the command.

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "command.h"
#include "text.h"

namespace {

skarnel::cli::Environment environment() {
  skarnel::cli::Environment env;
  if (std::setlocale(LC_ALL, "") != nullptr) {
    if (const std::lconv* conv = std::localeconv(); conv != nullptr && conv->decimal_point != nullptr) {
      env.localeSeparator = skarnel::text::decimalSeparatorFrom(skarnel::text::toUtf16(conv->decimal_point));
    }
  }
  // Numbers are read and written by Skarnel's own conversions; the C library
  // keeps the C locale for anything else.
  std::setlocale(LC_ALL, "C");
  // LANGUAGE lists several, separated by ":"; the first of the others that
  // is set counts.
  if (const char* list = std::getenv("LANGUAGE"); list != nullptr && *list != '\0') {
    std::string_view rest(list);
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      env.languages.emplace_back(rest.substr(0, colon));
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
      env.languages.emplace_back(value);
      break;
    }
  }
  return env;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string_view> words(argv + 1, argv + argc);
  const int status = skarnel::cli::run(words, std::cin, std::cout, std::cerr, environment());
  std::cout.flush();
  return std::cout ? status : 1;
}
