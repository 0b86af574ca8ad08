// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher and the AppStream metadata say what the window's text table
// says, word for word, in German and English: a change to the table that
// leaves the files behind fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "texts.h"

namespace skarnel {
namespace {

using texts::Id;

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::map<std::string, std::string> desktopEntry() {
  std::map<std::string, std::string> keys;
  std::istringstream lines(read(SKARNEL_PACKAGING_DIR "/io.github.skarnel.Skarnel.desktop"));
  for (std::string line; std::getline(lines, line);) {
    const auto equals = line.find('=');
    if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
    keys[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return keys;
}

// The metadata with every run of white space one blank and none beside a tag.
std::string metainfo() {
  std::string flat;
  for (const char c : read(SKARNEL_PACKAGING_DIR "/io.github.skarnel.Skarnel.metainfo.xml.in")) {
    const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
    if (blank && (flat.empty() || flat.back() == ' ' || flat.back() == '>')) continue;
    if (c == '<' && !flat.empty() && flat.back() == ' ') flat.pop_back();
    flat += blank ? ' ' : c;
  }
  return flat;
}

std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) out += c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : std::string(1, c);
  return out;
}

TEST(LauncherTexts, DesktopEntryInBothLanguages) {
  const auto keys = desktopEntry();
  const struct {
    const char* key;
    Id id;
  } rows[] = {{"GenericName", Id::LauncherGenericName}, {"Comment", Id::LauncherComment}, {"Keywords", Id::LauncherKeywords}};
  for (const auto& row : rows) {
    EXPECT_EQ(keys.at(row.key), texts::text(row.id, Language::English)) << row.key;
    EXPECT_EQ(keys.at(std::string(row.key) + "[de]"), texts::text(row.id, Language::German)) << row.key;
  }
}

TEST(LauncherTexts, AppStreamInBothLanguages) {
  const std::string xml = metainfo();
  for (const Id id : {Id::AppStreamSummary, Id::AppStreamIntro, Id::AppStreamPower, Id::AppStreamWeight,
                      Id::AppStreamWing, Id::AppStreamDecalage, Id::AppStreamNumbers}) {
    const std::string english = ">" + escaped(texts::text(id, Language::English)) + "</";
    const std::string german = " xml:lang=\"de\">" + escaped(texts::text(id, Language::German)) + "</";
    EXPECT_NE(xml.find(english), std::string::npos) << english;
    EXPECT_NE(xml.find(german), std::string::npos) << german;
  }
}

}  // namespace
}  // namespace skarnel
