// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "version.h"

namespace skarnel {

namespace {

// Qt's own options, as the application object and its X11 platform take them
// out of argv. A program that refused them would break the ways desktops and
// users start Qt programs (-platform wayland, -style fusion, -reverse, ...).
struct QtOption {
  std::string_view name;  // without the leading dash(es)
  bool takesValue;
};
constexpr std::array kQtOptions{
    QtOption{"platform", true},    QtOption{"platformpluginpath", true},
    QtOption{"platformtheme", true}, QtOption{"plugin", true},
    QtOption{"qwindowgeometry", true}, QtOption{"qwindowtitle", true},
    QtOption{"qwindowicon", true}, QtOption{"geometry", true},
    QtOption{"title", true},       QtOption{"icon", true},
    QtOption{"display", true},     QtOption{"name", true},
    QtOption{"visual", true},      QtOption{"session", true},
    QtOption{"style", true},       QtOption{"stylesheet", true},
    QtOption{"reverse", false},    QtOption{"widgetcount", false},
    QtOption{"testability", false}, QtOption{"nograb", false},
    QtOption{"dograb", false},
};
// Of those, the ones Qt also reads as "-name=value".
constexpr std::array<std::string_view, 2> kQtJoinedOptions{"style", "stylesheet"};

const QtOption* findQtOption(std::string_view name) {
  const auto* found = std::ranges::find_if(
      kQtOptions, [name](const QtOption& option) { return option.name == name; });
  return found == kQtOptions.end() ? nullptr : found;
}

bool isJoinedQtOption(std::string_view name) {
  const std::size_t equals = name.find('=');
  if (equals == std::string_view::npos) return false;
  return std::ranges::any_of(kQtJoinedOptions, [name, equals](std::string_view joined) {
    return name.substr(0, equals) == joined;
  });
}

std::string quoted(std::string_view word) { return "'" + std::string(word) + "'"; }

std::string baseName(const char* path) {
  const std::string_view whole = path != nullptr && *path != '\0' ? path : "skarnel";
  const std::size_t slash = whole.rfind('/');
  return std::string(slash == std::string_view::npos ? whole : whole.substr(slash + 1));
}

}  // namespace

CommandLine readCommandLine(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "-h" || word == "--help" || word == "--version") {
      // An answer with words beside it would leave them unread: whatever
      // they meant, the user gets no window and should know why.
      if (argc != 2) return {Request::Refuse, "option " + quoted(word) + " must be given alone"};
      return {word == "--version" ? Request::ShowVersion : Request::ShowHelp, {}};
    }
    if (word.size() < 2 || word[0] != '-') {
      return {Request::Refuse, "unexpected argument " + quoted(word)};
    }
    // Qt reads "--style" as "-style".
    const std::string_view name = word.substr(word[1] == '-' ? 2 : 1);
    if (isJoinedQtOption(name)) continue;
    const QtOption* option = findQtOption(name);
    if (option == nullptr) return {Request::Refuse, "unknown option " + quoted(word)};
    if (option->takesValue) {
      if (i + 1 >= argc) return {Request::Refuse, "option " + quoted(word) + " needs a value"};
      ++i;
    }
  }
  return {};
}

std::string helpText(std::string_view program) {
  const std::string name(program);
  std::string text = "Usage: " + name + " [QT-OPTION]...\n";
  text += "       " + name + " -h | --help\n";
  text += "       " + name + " --version\n";
  text += R"(
Skarnel, a calculator for electric RC model aircraft, in one window in
German or English, metric or imperial, with a guide at F1: voltage under
load, input power and flight time; the largest model weight for a climb
class; wing area and loading; decalage (EWD). Numbers are read and written
with the decimal separator of the locale.

Options:
  -h, --help     show this help and exit
      --version  show the version and the licence and exit

Qt's options for the window are understood as well, among them
  -platform NAME, -style NAME, -stylesheet FILE, -reverse, -display DISPLAY
(the manual page skarnel(1) lists them all).

Exit status: 0 when the window was closed or after --help and --version,
1 when no display could be opened, 2 for an unknown option or argument, or
for --help or --version with any other word.
)";
  return text;
}

std::string versionText() {
  std::string text = "skarnel ";
  text += kVersion;
  text += R"(
Copyright (C) The Skarnel developers
License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
)";
  return text;
}

std::optional<int> answerCommandLine(int argc, const char* const* argv) {
  const CommandLine line = readCommandLine(argc, argv);
  const std::string program = baseName(argc > 0 ? argv[0] : nullptr);
  switch (line.request) {
    case Request::RunWindow:
      return std::nullopt;
    case Request::ShowHelp:
      std::fputs(helpText(program).c_str(), stdout);
      return 0;
    case Request::ShowVersion:
      std::fputs(versionText().c_str(), stdout);
      return 0;
    case Request::Refuse: {
      const std::string message =
          program + ": " + line.problem + " (" + program + " --help lists the options)\n";
      std::fputs(message.c_str(), stderr);
      return 2;
    }
  }
  return 2;
}

}  // namespace skarnel
