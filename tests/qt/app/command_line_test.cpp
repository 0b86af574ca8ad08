// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the command line asks for, decided before Qt starts; and the help and
// version texts that answer without a display.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "command_line.h"
#include "version.h"

namespace skarnel {
namespace {

struct Case {
  std::vector<const char*> words;  // after the program's name
  Request request;
  std::string problem;
};

CommandLine read(const std::vector<const char*>& words) {
  std::vector<const char*> argv{"/usr/bin/skarnel"};
  argv.insert(argv.end(), words.begin(), words.end());
  return readCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, EachWordIsReadAsQtOrTheProgramReadsIt) {
  const std::vector<Case> cases{
      {{}, Request::RunWindow, ""},
      {{"--help"}, Request::ShowHelp, ""},
      {{"-h"}, Request::ShowHelp, ""},
      {{"--version"}, Request::ShowVersion, ""},
      // Qt's options, with the value as the next word, in both spellings.
      {{"-platform", "offscreen"}, Request::RunWindow, ""},
      {{"--platform", "offscreen", "-style", "fusion", "-reverse"}, Request::RunWindow, ""},
      {{"-style=fusion", "--stylesheet=a.qss", "-display", ":1"}, Request::RunWindow, ""},
      {{"-qwindowgeometry", "800x400+0+0", "-widgetcount"}, Request::RunWindow, ""},
      // A Qt value that looks like an option stays a value.
      {{"-name", "--version"}, Request::RunWindow, ""},
      // -h, --help and --version answer alone, as the usage shows them; any
      // other word beside them, even one of Qt's, is refused rather than
      // silently left unread. The first wrong word from the left is named.
      {{"--version", "--bogus"}, Request::Refuse, "option '--version' must be given alone"},
      {{"--help", "extra"}, Request::Refuse, "option '--help' must be given alone"},
      {{"-h", "-h"}, Request::Refuse, "option '-h' must be given alone"},
      {{"--help", "--version"}, Request::Refuse, "option '--help' must be given alone"},
      {{"-platform", "xcb", "--help"}, Request::Refuse, "option '--help' must be given alone"},
      {{"--bogus", "--help"}, Request::Refuse, "unknown option '--bogus'"},
      // Refused.
      {{"-v"}, Request::Refuse, "unknown option '-v'"},
      {{"-help"}, Request::Refuse, "unknown option '-help'"},
      {{"--"}, Request::Refuse, "unknown option '--'"},
      {{"-"}, Request::Refuse, "unexpected argument '-'"},
      {{"notes.txt"}, Request::Refuse, "unexpected argument 'notes.txt'"},
      {{"-platform"}, Request::Refuse, "option '-platform' needs a value"},
      {{"-reverse=yes"}, Request::Refuse, "unknown option '-reverse=yes'"},
      {{"-platform=xcb"}, Request::Refuse, "unknown option '-platform=xcb'"},
      {{""}, Request::Refuse, "unexpected argument ''"},
  };
  for (const Case& c : cases) {
    std::string words;
    for (const char* w : c.words) words += std::string(" ") + w;
    SCOPED_TRACE("skarnel" + words);
    const CommandLine line = read(c.words);
    EXPECT_EQ(line.request, c.request);
    EXPECT_EQ(line.problem, c.problem);
  }
}

TEST(CommandLine, HelpNamesEveryOptionOfTheProgram) {
  const std::string help = helpText("skarnel");
  EXPECT_EQ(help.rfind("Usage: skarnel [QT-OPTION]...\n"
                       "       skarnel -h | --help\n"
                       "       skarnel --version\n\n",
                       0),
            0U);
  for (const char* option : {"-h, --help", "--version", "-platform", "-style", "skarnel(1)"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(help.back(), '\n');
}

// The window it describes is the one the View menu offers: either language,
// either unit system, and the guide at F1; never a German-only window. The
// prose is wrapped, so it is read with its line breaks as blanks.
TEST(CommandLine, HelpDescribesTheWindowInBothLanguagesAndUnits) {
  std::string help = helpText("skarnel");
  std::ranges::replace(help, '\n', ' ');
  for (const char* phrase : {"German or English", "metric or imperial", "guide at F1"}) {
    EXPECT_NE(help.find(phrase), std::string::npos) << phrase;
  }
  EXPECT_EQ(help.find("German captions"), std::string::npos);
}

TEST(CommandLine, VersionNamesTheBuildsVersionAndTheLicence) {
  const std::string version = versionText();
  EXPECT_EQ(version.substr(0, version.find('\n')), std::string("skarnel ") + kVersion);
  EXPECT_NE(version.find("GPLv3+"), std::string::npos);
  EXPECT_EQ(version.back(), '\n');
}

}  // namespace
}  // namespace skarnel
