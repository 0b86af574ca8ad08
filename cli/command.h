// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// skarnel-calc: the window's calculation from a terminal or a script. Each
// model is typed into the same controller the windows use, so a figure comes
// out with the very digits the window shows, corrections and error messages
// included.
//
//   skarnel-calc cells=7 current=20 capacity=1700
//     voltage=7.98  power=159.6  max_weight=1117.2  flight_time=5.1  ewd=0
//   skarnel-calc --csv models.csv        one model per row, results added
//
// Exit status: 0; 1 when a calculation failed (the window's message on
// standard error, or in the row's error column); 2 for a usage error, said
// in one line with the usage below it.

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skarnel::cli {

// What the command takes from the user's surroundings.
struct Environment {
  // The decimal separator of the user's locale, for --locale.
  char32_t localeSeparator = U'.';
  // The user's preferred languages, most preferred first, for the messages
  // when --lang is not given.
  std::vector<std::string> languages;
};

// Runs one command line (the words after the program's name) and returns
// its exit status. "--csv -" reads standard input from in.
[[nodiscard]] int run(std::span<const std::string_view> words, std::istream& in, std::ostream& out,
                      std::ostream& err, const Environment& environment);

}  // namespace skarnel::cli
