// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The guide every face opens on F1: its two languages say the same things in
// the same places, every control's section is there, the pages fetch nothing
// from elsewhere, and every figure it quotes for a class or an example is what
// the program computes.
//
// The examples are marked in the Markdown by a comment that names, in order,
// what each number of the following paragraph is: a field (an input the first
// time, the field's text after "rechnen" the second time; a result field
// always the text after "rechnen"), or a literal number that is only quoted.
// Buttons and CheckBox1 in the mark are pressed or ticked before the run.
//   <!-- example: Button6 Edit1 Edit2 Edit3 Edit4 ... -->
// The class table follows the mark <!-- classes -->.
//
// What the guide quotes from the window is the window's own wording in the
// guide's language, read from the text table, so that a caption changed in
// one place cannot leave the guide behind (GuideCaptions below).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "convert.h"
#include "form.h"
#include "form1_layout.h"
#include "form_actions.h"
#include "help_sections.h"
#include "memory_form.h"
#include "form_run.h"
#include "model_names.h"
#include "text.h"
#include "texts.h"
#include "accessible_names.h"

namespace skarnel {
namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each guide, the window's language it describes and the decimal separator
// its examples are written with.
struct Guide {
  std::string name, markdown, page;
  char32_t separator;
  skarnel::Language language;
};
const std::vector<Guide>& languages() {
  static const std::vector<Guide> all{
      {"de", SKARNEL_GUIDE_SOURCE_DIR "/eingaben-und-ergebnisse.md", std::string(help::kGuideGerman), U',',
       skarnel::Language::German},
      {"en", SKARNEL_GUIDE_SOURCE_DIR "/inputs-and-results.md", std::string(help::kGuideEnglish), U'.',
       skarnel::Language::English},
  };
  return all;
}
std::string pagePath(const std::string& page) { return SKARNEL_GUIDE_DIR "/" + page; }

std::vector<std::string> matches(const std::string& text, const std::regex& re, int group = 1) {
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
    out.push_back((*it)[group]);
  }
  return out;
}

std::vector<std::string> ids(const std::string& html) { return matches(html, std::regex(R"re(\sid="([^"]*)")re")); }

// Each heading as its level and the anchor it carries ("" if none).
std::vector<std::string> headings(const std::string& html) {
  std::vector<std::string> out;
  const std::regex heading(R"re(<h([1-6])>(.*?)</h\1>)re");
  const std::regex anchor(R"re(id="([^"]*)")re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), heading); it != std::sregex_iterator(); ++it) {
    const std::string inner = (*it)[2];
    std::smatch a;
    out.push_back((*it)[1].str() + ":" + (std::regex_search(inner, a, anchor) ? a[1].str() : ""));
  }
  return out;
}

TEST(GuidePages, GermanAndEnglishHaveTheSameSectionsAndAnchors) {
  const std::string de = readFile(pagePath(languages()[0].page));
  const std::string en = readFile(pagePath(languages()[1].page));
  const std::vector<std::string> sections = headings(de);
  ASSERT_GT(sections.size(), 10U);
  EXPECT_EQ(sections, headings(en));
  for (const std::string& s : sections) EXPECT_NE(s.back(), ':') << "a heading without an anchor: level " << s;
  EXPECT_EQ(ids(de), ids(en)) << "the same anchors in the same order";
  const std::vector<std::string> all = ids(de);
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size()) << "an anchor used twice";
}

TEST(GuidePages, EveryControlOpensAnAnchorOfBothPages) {
  for (const Guide& l : languages()) {
    const std::vector<std::string> found = ids(readFile(pagePath(l.page)));
    const std::set<std::string> anchors(found.begin(), found.end());
    EXPECT_TRUE(anchors.contains(std::string(help::anchorFor("")))) << l.page << ": nothing focused";
    for (const help::Section& s : help::kSections) {
      EXPECT_TRUE(anchors.contains(std::string(s.anchor))) << l.page << " has no #" << s.anchor << " for " << s.control;
    }
  }
  EXPECT_EQ(help::anchorFor("Edit15"), "ewd-heights");
  EXPECT_EQ(help::anchorFor("Label33"), help::anchorFor("Edit15")) << "a label opens its field's section";
  EXPECT_EQ(help::anchorFor("NoSuchControl"), help::kTopAnchor);
  EXPECT_EQ(help::location(help::kGuideGerman, "ewd-heights"), "guide-de.html#ewd-heights");
  EXPECT_EQ(help::location(help::guidePage(skarnel::Language::English), "cells"), "guide-en.html#cells");
  EXPECT_EQ(help::guidePage(skarnel::Language::German), "guide-de.html");
}

// F1 shows a row with what says what it is: its section's heading where
// the heading and the row fit the window together, else its table's header
// row, else the row alone at the top.
TEST(GuidePages, F1ShowsTheRowWithItsHeadingWhereItFits) {
  struct Case {
    const char* what;
    help::RowPlace place;
    int top;
  };
  const Case cases[] = {
      {"heading and row fit", {100, 180, 240, 260, 400}, 100},
      {"heading and row fit exactly", {100, 180, 240, 500, 400}, 100},
      {"a long section: the table's header", {100, 400, 700, 720, 400}, 400},
      {"a long table: the row alone", {100, 120, 900, 920, 400}, 900},
      {"no table: the heading", {300, -1, 420, 440, 400}, 300},
      {"no table, heading too far", {0, -1, 420, 440, 400}, 420},
      {"no heading: the header", {-1, 50, 90, 110, 400}, 50},
      {"nothing above: the row", {-1, -1, 90, 110, 400}, 90},
      {"a heading after the row counts not", {300, -1, 200, 220, 400}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(help::scrollTopFor(c.place), c.top);
  }
}

// Links go to an anchor of this page or the other language's, or out to a
// cited source for the reader to follow; pictures lie beside the page and
// show the window in the page's language; the page loads no script,
// stylesheet or font from anywhere.
TEST(GuidePages, LinksStayOnThePagesAndNothingIsFetched) {
  std::map<std::string, std::set<std::string>> anchors;
  for (const Guide& l : languages()) {
    const std::vector<std::string> found = ids(readFile(pagePath(l.page)));
    anchors[l.page] = std::set<std::string>(found.begin(), found.end());
  }
  for (const Guide& l : languages()) {
    const std::string html = readFile(pagePath(l.page));
    for (const char* fetches : {"<script", "<link", "<iframe", "<object", "<embed", "@import", "url("}) {
      EXPECT_EQ(html.find(fetches), std::string::npos) << l.page << " contains " << fetches;
    }
    const std::vector<std::string> pictures = matches(html, std::regex(R"re(\ssrc="([^"]*)")re"));
    EXPECT_FALSE(pictures.empty()) << l.page << " shows no picture of the window";
    for (const std::string& src : pictures) {
      EXPECT_EQ(src.find_first_of(":/\\"), std::string::npos) << l.page << ": picture from elsewhere: " << src;
      EXPECT_TRUE(std::ifstream(pagePath(src)).good()) << l.page << ": " << src << " is not beside the page";
      // The pictures are drawn per language (help/guide_pictures.cpp).
      EXPECT_TRUE(src.ends_with("-" + l.name + ".png")) << l.page << " shows the other window: " << src;
    }
    const std::regex attribute(R"re(<(\w+)[^>]*\shref="([^"]*)")re");
    int sources = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), attribute); it != std::sregex_iterator(); ++it) {
      const std::string element = (*it)[1];
      const std::string href = (*it)[2];
      EXPECT_EQ(element, "a") << l.page << ": " << href;
      if (href.starts_with("https://") || href.starts_with("http://")) {
        ++sources;
        continue;
      }
      const std::size_t hash = href.find('#');
      const std::string page = hash == 0 ? l.page : href.substr(0, hash);
      ASSERT_TRUE(anchors.contains(page)) << l.page << " links to " << href;
      if (hash != std::string::npos) {
        EXPECT_TRUE(anchors[page].contains(href.substr(hash + 1))) << l.page << " links to a missing " << href;
      }
    }
    EXPECT_GT(sources, 0) << l.page << " cites no source";
  }
}

std::string withSeparator(const std::string& number, char32_t separator) {
  std::string out = number;
  for (char& c : out) {
    if (c == '.') c = static_cast<char>(separator);
  }
  return out;
}

// The class table, row by row, against the factors the calculation uses and
// the captions the window shows in the guide's language.
TEST(GuideExamples, ClassTableIsTheProgramsFactors) {
  for (const Guide& l : languages()) {
    SCOPED_TRACE(l.name);
    const FormatSettings fs{l.separator};
    std::istringstream md(readFile(l.markdown));
    std::string line;
    while (std::getline(md, line) && line != "<!-- classes -->") {
    }
    ASSERT_TRUE(md) << "no <!-- classes --> mark";
    std::getline(md, line);  // header
    std::getline(md, line);  // rule
    std::size_t row = 0;
    while (std::getline(md, line) && line.starts_with("|")) {
      ASSERT_LT(row, kClimbClasses.size());
      const ClimbClass& c = kClimbClasses[row];
      std::vector<std::string> cells;
      std::string cell;
      std::istringstream cols(line.substr(1));
      while (std::getline(cols, cell, '|')) cells.push_back(std::regex_replace(cell, std::regex("^ +| +$"), ""));
      ASSERT_EQ(cells.size(), 7U) << line;

      const std::string caption(texts::caption(layout::row(c.box), l.language, UnitSystem::Metric));
      const std::string name = caption.substr(0, caption.find("  "));
      std::smatch anchor;
      ASSERT_TRUE(std::regex_match(cells[0], anchor, std::regex(R"re(<a id="([^"]*)"></a>(.*))re"))) << cells[0];
      EXPECT_EQ(anchor[2].str(), name);
      EXPECT_EQ(anchor[1].str(), help::anchorFor(layout::row(c.button).name)) << "F1 on the class's button";
      std::string climb = caption.substr(name.size());
      std::erase(climb, ' ');
      std::string quoted = cells[1];
      std::erase(quoted, ' ');
      EXPECT_EQ(quoted, climb) << "as captioned";
      EXPECT_EQ(cells[2], std::regex_replace(climb, std::regex("[^0-9]"), "")) << "climb in m/s";
      EXPECT_EQ(cells[3], FloatToStr(c.powerFactor, fs)) << name;
      EXPECT_EQ(cells[4], FloatToStr(c.thrustFactor, fs)) << name;
      EXPECT_EQ(cells[5], std::to_string(std::lround(1000.0 / c.powerFactor))) << name << " W/kg";
      EXPECT_EQ(cells[6], std::to_string(std::lround(453.59237 / c.powerFactor))) << name << " W/lb";
      ++row;
    }
    EXPECT_EQ(row, kClimbClasses.size());
  }
}

// The metric window's edge: every figure as it stands.
class MetricEdge final : public UnitEdge {
 public:
  [[nodiscard]] double toCalculation(Edit /*e*/, double fieldValue) const override { return fieldValue; }
  [[nodiscard]] double toField(Edit /*e*/, double result) const override { return result; }
};

struct Example {
  std::vector<std::string> marks;
  std::string paragraph;
};

std::vector<Example> examples(const std::string& markdown) {
  std::vector<Example> out;
  std::istringstream md(markdown);
  std::string line;
  const std::regex mark(R"re(<!-- example: (.*) -->)re");
  while (std::getline(md, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, mark)) continue;
    Example e;
    std::istringstream tokens(m[1].str());
    for (std::string t; tokens >> t;) e.marks.push_back(t);
    while (std::getline(md, line) && !line.empty()) e.paragraph += line + "\n";
    out.push_back(e);
  }
  return out;
}

std::optional<int> numberIn(const std::string& name, std::string_view prefix) {
  if (!name.starts_with(prefix) || name.size() == prefix.size()) return std::nullopt;
  const std::string digits = name.substr(prefix.size());
  if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoi(digits);
}

bool isResult(Edit e) {
  return layout::row(e).colour == layout::NamedColour::clInfoBk;
}

TEST(GuideExamples, EveryMarkedExampleIsWhatTheProgramComputes) {
  for (const Guide& l : languages()) {
    const FormatSettings fs{l.separator};
    const std::vector<Example> all = examples(readFile(l.markdown));
    EXPECT_GE(all.size(), 7U) << l.name;
    const std::string sep = l.separator == U',' ? "," : "\\.";
    const std::regex number("[0-9]+(?:" + sep + "[0-9]+)?");
    for (const Example& e : all) {
      SCOPED_TRACE(l.name + ": " + e.paragraph);
      MemoryForm form;
      for (int i = 0; i < kButtonCount; ++i) {
        form.onClick(buttonAt(i), [&form, &fs, b = buttonAt(i)] { buttonClick(form, b, fs); });
      }
      FormCreate(form);
      form.click(kActivationButton);

      const std::vector<std::string> numbers = matches(e.paragraph, number, 0);
      std::size_t next = 0;
      std::set<Edit> typed;
      std::vector<std::pair<Edit, std::string>> expected;
      PackSettings pack;
      for (const std::string& m : e.marks) {
        if (m.starts_with("pack=")) {
          const std::optional<Chemistry> named = names::packNamed(m.substr(5));
          ASSERT_TRUE(named) << m;
          pack.chemistry = *named;
          continue;
        }
        if (const auto b = numberIn(m, "Button")) {
          form.click(buttonAt(*b - 1));
          continue;
        }
        if (m == "CheckBox1") {
          form.setChecked(CheckBox::CheckBox1, true);
          continue;
        }
        ASSERT_LT(next, numbers.size()) << "the mark names more numbers than the text has";
        const std::string& quoted = numbers[next++];
        if (const auto n = numberIn(m, "Edit")) {
          const Edit field = editAt(*n - 1);
          if (isResult(field) || typed.contains(field)) {
            expected.emplace_back(field, quoted);
          } else {
            form.setText(field, quoted);
            typed.insert(field);
          }
        } else {
          EXPECT_EQ(quoted, withSeparator(m, l.separator)) << "a number only quoted";
        }
      }
      EXPECT_EQ(next, numbers.size()) << "the text has numbers the mark does not name";
      ASSERT_FALSE(expected.empty()) << "an example that shows no result";
      if (isLithium(pack.chemistry)) {
        (void)Button1Click(form, fs, MetricEdge{}, pack);
      } else {
        form.click(Button::Button1);
      }
      for (const auto& [field, quoted] : expected) {
        EXPECT_EQ(form.field(field).text, quoted) << "Edit" << index(field) + 1;
      }
    }
  }
}


// The guide's body: everything above the sources, whose titles are quoted
// in their own language, without the comments that mark the examples and
// the anchors.
std::string body(const std::string& markdown) {
  const std::size_t sources = markdown.find("<a id=\"sources\">");
  EXPECT_NE(sources, std::string::npos) << "no sources section";
  return std::regex_replace(markdown.substr(0, sources), std::regex(R"re(<!--[\s\S]*?-->|<a id="[^"]*"></a>)re"), "");
}

std::string collapsed(const std::string& text) {
  return std::regex_replace(std::regex_replace(text, std::regex(R"(\s+)"), " "), std::regex("^ | $"), "");
}

// What the window shows and says in one language, in both unit systems: each
// control's caption, and the parts that runs of blanks set apart in a
// caption ("very good", "-  9 m/s"; the headings' parts); the words a
// screen reader gets; the menus without their mnemonic mark and the window's
// title. A text with a placeholder ("Select climb class “%1” (%2)") is kept
// as a pattern.
struct Wording {
  std::set<std::string> texts;
  std::vector<std::regex> patterns;

  [[nodiscard]] bool has(const std::string& quoted) const {
    return texts.contains(quoted) ||
           std::ranges::any_of(patterns, [&quoted](const std::regex& p) { return std::regex_match(quoted, p); });
  }
};

Wording wordingOf(skarnel::Language language) {
  Wording w;
  const auto add = [&w](std::string_view text) {
    const std::string whole = collapsed(std::string(text));
    if (whole.empty()) return;
    w.texts.insert(whole);
    std::string piece;
    std::istringstream parts(std::regex_replace(std::string(text), std::regex(" {2,}"), "\n"));
    while (std::getline(parts, piece)) {
      if (!collapsed(piece).empty()) w.texts.insert(collapsed(piece));
    }
  };
  for (const UnitSystem units : {UnitSystem::Metric, UnitSystem::Imperial}) {
    for (const layout::Control& row : layout::kForm1) {
      add(texts::caption(row, language, units));
      const names::ControlWords words = names::wordsFor(row, language, units);
      add(words.name);
      add(words.description);
    }
  }
  for (int i = 0; i < texts::kIdCount; ++i) {
    const auto id = static_cast<texts::Id>(i);
    const std::string text = texts::withoutMnemonic(texts::text(id, language));
    if (text.find('%') == std::string::npos) {
      if (text.find('\n') == std::string::npos) add(text);
      continue;
    }
    // A text that is nothing but placeholders ("%2": a message passed on as
    // it stands) would let every quote pass.
    if (std::regex_replace(text, std::regex("%[s12]|[^[:alpha:]]"), "").empty()) continue;
    const std::string escaped = std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), "\\$&");
    w.patterns.emplace_back(std::regex_replace(escaped, std::regex("%[s12]"), ".+"));
  }
  return w;
}

struct Quote {
  std::string text;
  bool message;  // ends with the full stop the error box gives a message
};

// A quoted caption is a text in the guide's own double quotes: "…" in
// English, „…“ in German, with its line breaks and runs of blanks read as
// one blank. Everything the guide quotes that the window does not show
// stands in other marks: Qt's own words in italics, a figure or a decimal
// separator to type as code. A quote that ends with a full stop and is no
// caption is a message as the error box shows it: whether it says what the
// program says is for the tests of the error texts, but like every quote it
// must not be in the other language.
std::vector<Quote> quotesOf(const Guide& guide, const Wording& own) {
  const std::regex quote(guide.language == skarnel::Language::English ? R"re("([^"]+)")re" : "„([^“]+)“");
  std::vector<Quote> out;
  for (const std::string& q : matches(body(readFile(guide.markdown)), quote)) {
    const std::string text = collapsed(q);
    out.push_back({text, text.ends_with('.') && !own.has(text)});
  }
  return out;
}

// Whether text holds phrase as a whole: not inside a longer word.
bool holdsPhrase(const std::string& text, const std::string& phrase) {
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || (c & 0x80) != 0; };
  for (std::size_t at = text.find(phrase); at != std::string::npos; at = text.find(phrase, at + 1)) {
    const bool before = at > 0 && letter(text[at - 1]) && letter(phrase.front());
    const bool after = at + phrase.size() < text.size() && letter(text[at + phrase.size()]) && letter(phrase.back());
    if (!before && !after) return true;
  }
  return false;
}

TEST(GuideCaptions, EveryQuotedCaptionIsTheWindowsOwnInTheGuidesLanguage) {
  for (const Guide& g : languages()) {
    SCOPED_TRACE(g.name);
    const Wording own = wordingOf(g.language);
    const std::vector<Quote> quotes = quotesOf(g, own);
    EXPECT_GT(quotes.size(), 20U) << "the guide quotes the window";
    bool sawMessage = false;
    for (const Quote& q : quotes) {
      sawMessage = sawMessage || q.message;
      if (!q.message) {
        EXPECT_TRUE(own.has(q.text)) << "quoted, but not a caption of this window: \"" << q.text << '"';
      }
    }
    EXPECT_TRUE(sawMessage) << "the guide quotes no message of the error box";
  }
}

// The wording of the other language, where it differs from every text of
// this one, is not in this guide at all: no caption the other window shows,
// quoted or not. Texts of fewer than four characters ("gr", "g", "A") are
// left to the quote check, as such units also stand in plain prose.
TEST(GuideCaptions, NoGuideUsesTheOtherWindowsWording) {
  for (const Guide& g : languages()) {
    SCOPED_TRACE(g.name);
    const skarnel::Language other =
        g.language == skarnel::Language::English ? skarnel::Language::German : skarnel::Language::English;
    const Wording own = wordingOf(g.language);
    const std::string text = collapsed(body(readFile(g.markdown)));
    std::size_t checked = 0;
    for (const std::string& foreign : wordingOf(other).texts) {
      if (foreign.size() < 4 || own.texts.contains(foreign)) continue;
      ++checked;
      EXPECT_FALSE(holdsPhrase(text, foreign)) << "the other window's \"" << foreign << '"';
    }
    EXPECT_GT(checked, 50U);
  }
}

std::vector<std::string> cellsOf(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream cols(line.substr(1));
  while (std::getline(cols, cell, '|')) cells.push_back(collapsed(cell));
  return cells;
}

// A field table (its first column "Field" / "Feld") names each field by its
// caption, with the unit beside it in the metric and the imperial window:
// the caption and units of a field as the window sets them out, which its
// screen reader name says in one ("Wing chord, mm"; an EWD field's column
// between them, "Chord, Wing, mm"), or "–" where the window shows no unit.
TEST(GuideCaptions, FieldTablesGiveEachFieldsCaptionAndUnits) {
  for (const Guide& g : languages()) {
    SCOPED_TRACE(g.name);
    const std::string resultsHeading =
        collapsed(std::string(texts::caption(layout::row("Label32"), g.language, UnitSystem::Metric))) + " ";
    // Each field's name in each unit system, without the heading a result's
    // name starts with.
    std::vector<std::pair<std::string, std::string>> fields;
    for (int i = 0; i < kEditCount; ++i) {
      std::array<std::string, 2> named;
      for (const UnitSystem u : {UnitSystem::Metric, UnitSystem::Imperial}) {
        std::string name = collapsed(names::field(editAt(i), g.language, u));
        if (name.starts_with(resultsHeading)) name.erase(0, resultsHeading.size());
        named[u == UnitSystem::Imperial ? 1 : 0] = name;
      }
      fields.emplace_back(named[0], named[1]);
    }
    // The name reads the EWD's caption "EWD=" without its "=".
    const auto isNamed = [](const std::string& name, std::string caption, const std::string& unit) {
      if (caption.ends_with('=')) caption.pop_back();
      if (unit == "–") return name == caption;
      return name.starts_with(caption + ",") && name.ends_with(", " + unit);
    };
    std::istringstream md(readFile(g.markdown));
    std::set<std::size_t> described;
    bool inTable = false;
    for (std::string line; std::getline(md, line);) {
      if (!line.starts_with("|")) {
        inTable = false;
        continue;
      }
      const std::vector<std::string> cells = cellsOf(line);
      if (cells.front() == "Field" || cells.front() == "Feld") {
        inTable = true;
        ASSERT_EQ(cells.size(), 4U) << line;
        continue;
      }
      if (!inTable || cells.front().starts_with("---")) continue;
      ASSERT_EQ(cells.size(), 4U) << line;
      const std::string caption = std::regex_replace(cells[0], std::regex(R"(<a id="[^"]*"></a>)"), "");
      bool aField = false;
      for (std::size_t i = 0; i < fields.size(); ++i) {
        if (isNamed(fields[i].first, caption, cells[1]) && isNamed(fields[i].second, caption, cells[2])) {
          aField = true;
          described.insert(i);
        }
      }
      // A box without a unit: read by its caption alone.
      const bool aBox = cells[1] == "–" && cells[2] == "–" && std::ranges::any_of(layout::kForm1, [&](const auto& row) {
        return row.kind == layout::TCheckBox && texts::caption(row, g.language, UnitSystem::Metric) == caption;
      });
      EXPECT_TRUE(aField || aBox) << "no field is captioned \"" << caption << "\" with " << cells[1] << " / "
                                  << cells[2];
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
      EXPECT_TRUE(described.contains(i)) << "no field table gives " << fields[i].first;
    }
  }
}

}  // namespace
}  // namespace skarnel
