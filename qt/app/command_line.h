// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line, read before Qt is started: --help and --version answer
// without a display, and a word the program does not know stops it before any
// window could open. Qt's own options (-platform, -style, ...) pass through to
// the application object, which takes them out of argv itself.

#include <optional>
#include <string>
#include <string_view>

namespace skarnel {

enum class Request { RunWindow, ShowHelp, ShowVersion, Refuse };

struct CommandLine {
  Request request = Request::RunWindow;
  // For Refuse: what is wrong, in one line without the program's name.
  //   {"skarnel", "--colour"}           -> "unknown option '--colour'"
  //   {"skarnel", "-style"}             -> "option '-style' needs a value"
  //   {"skarnel", "notes"}              -> "unexpected argument 'notes'"
  //   {"skarnel", "--version", "extra"} -> "option '--version' must be given alone"
  std::string problem;
};

// The usage the help, the manual page and the README show:
//   skarnel [QT-OPTION]...
//   skarnel -h | --help
//   skarnel --version
// so -h, --help and --version answer only when they are the one word; with any
// other word they are refused, as is a word that is neither theirs nor Qt's.
// Words are read from the left, and the first wrong one is named. Qt's options
// count in either spelling ("-style" or "--style"), with their value as the
// next word (or after "=" where Qt takes that form).
//   {"skarnel"}                          -> RunWindow
//   {"skarnel", "-platform", "xcb"}      -> RunWindow
//   {"skarnel", "--version"}             -> ShowVersion
//   {"skarnel", "--version", "--bogus"}  -> Refuse
[[nodiscard]] CommandLine readCommandLine(int argc, const char* const* argv);

// The text of --help and of --version, ending in a newline.
[[nodiscard]] std::string helpText(std::string_view program);
[[nodiscard]] std::string versionText();

// Answers what needs no window: prints the help or the version on standard
// output, or one line on standard error for a wrong word. Returns the exit
// status then (0, or 2 for a wrong word); nothing when the window should start.
[[nodiscard]] std::optional<int> answerCommandLine(int argc, const char* const* argv);

}  // namespace skarnel
