// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "form_run.h"
#include "command.h"
#include "errors.h"
#include "form_actions.h"
#include "memory_form.h"
#include "model_names.h"

namespace skarnel::cli {
namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

Result call(const std::vector<std::string_view>& words, const std::string& input = {},
            char32_t localeSeparator = U'.') {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  Environment env;
  env.localeSeparator = localeSeparator;
  env.languages = {"en_GB.UTF-8"};
  const int status = run(words, in, out, err, env);
  return {status, out.str(), err.str()};
}

TEST(CommandLine, WorkedExamplesGiveTheWindowsFigures) {
  struct Case {
    const char* name;
    std::vector<std::string_view> words;
    const char* out;
  };
  const Case cases[] = {
      {"7 cells, 20 A, 1700 mAh",
       {"cells=7", "current=20", "capacity=1700"},
       "voltage=7.98\npower=159.6\nmax_weight=1117.2\nflight_time=5.1\newd=0\n"},
      {"the same in ounces",
       {"units=imperial", "cells=7", "current=20", "capacity=1700"},
       "voltage=7.98\npower=159.6\nmax_weight=39.4080702900712\nflight_time=5.1\newd=0\n"},
      {"with a gearbox", {"cells=7", "current=20", "gearbox=yes"}, "voltage=7.98\npower=159.6\nmax_weight=1675.8\newd=0\n"},
      {"out of range: the bounds shown, the figures as typed computed",
       {"cells=4", "current=2"},
       "cells=6\ncurrent=3\nvoltage=4.72\npower=9.44\nmax_weight=66.08\newd=0\n"},
      {"a zero emptied", {"cells=0", "current=20", "capacity=1700"}, "cells=\nflight_time=5.1\newd=0\n"},
      {"thrust", {"mode=thrust", "thrust=800", "class=good"}, "max_weight=2400\newd=0\n"},
      {"thrust clears the electric inputs",
       {"mode=thrust", "thrust=800", "class=good", "cells=7", "current=20"},
       "cells=\ncurrent=\nmax_weight=2400\newd=0\n"},
      {"wing", {"span=1500", "chord=200", "weight=1200"}, "wing_area=30\nwing_loading=40\newd=0\n"},
      {"EWD",
       {"wing_chord=200", "wing_le=25", "wing_te=20", "tail_chord=120", "tail_le=15", "tail_te=15"},
       "ewd=1.43225\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = call(c.words);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
}

// Lithium packs by name: S and P notation, the cell's resistance, the
// planned flight time; a count the pack cannot take is refused with the
// window's message, never replaced.
TEST(CommandLine, PacksByTypeWithTheirPlannedFlightTime) {
  struct Case {
    const char* name;
    std::vector<std::string_view> words;
    int status;
    const char* out;
    const char* err;
  };
  const Case cases[] = {
      {"3S LiPo, 5 mΩ: 3 * (3.7 - 20 * 0.005)",
       {"pack=lipo", "cells=3", "current=20", "capacity=2200", "cell_resistance=5"}, 0,
       "voltage=10.8\npower=216\nmax_weight=1512\nflight_time=6.6\newd=0\nplanned_flight_time=5.28\n", ""},
      {"3S2P at the default resistance, 70 % usable",
       {"pack=lipo", "cells=3S2P", "current=20", "capacity=4400", "usable=70"}, 0,
       "voltage=10.95\npower=219\nmax_weight=1533\nflight_time=13.2\newd=0\nplanned_flight_time=9.24\n", ""},
      {"12S4P of 20 mΩ at 40 A sags 0.2 V a cell",
       {"pack=lipo", "cells=12s4p", "current=40", "cell_resistance=20"}, 0,
       "voltage=42\npower=1680\nmax_weight=11760\newd=0\n", ""},
      {"NiCd/NiMH with a usable share: the designed run, planned on it",
       {"cells=7", "current=20", "capacity=1700", "usable=80"}, 0,
       "voltage=7.98\npower=159.6\nmax_weight=1117.2\nflight_time=5.1\newd=0\nplanned_flight_time=4.08\n", ""},
      {"13 cells in series", {"pack=life", "cells=13", "current=20"}, 1, "",
       "skarnel-calc: Cells: '13' is not a cell count: type 1 to 12 cells in series (S), e.g. 3S or 3S2P.\n"},
      {"a sag below 0 V", {"pack=lipo", "cells=3", "current=1000"}, 1, "",
       "skarnel-calc: At this current the cells would sag to 0 V or below: check the current and the cell "
       "resistance.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = call(c.words);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
  const Result nicd = call({"cells=7", "cell_resistance=5"});
  EXPECT_EQ(nicd.status, 2);
  EXPECT_EQ(nicd.err.substr(0, nicd.err.find('\n')),
            "skarnel-calc: cell_resistance needs a lithium pack (pack=lipo, life or liion)");
  EXPECT_EQ(call({"pack=nimh", "cells=7"}).status, 2);

  // A file of packs gets the planned flight time as a column.
  const Result csv = call({"--csv", "-"}, "pack,cells,current,capacity\nlipo,3S2P,20,4400\nnicd,7,20,1700\n");
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "pack,cells,current,capacity,voltage,power,max_weight,flight_time,wing_area,wing_loading,ewd,"
            "planned_flight_time,error\n"
            "lipo,3S2P,20,4400,10.95,219,1533,13.2,,,0,10.56,\n"
            "nicd,7,20,1700,7.98,159.6,1117.2,5.1,,,0,,\n");
}

TEST(CommandLine, JsonAndTheLocalesSeparator) {
  Result r = call({"--json", "cells=0", "current=20", "capacity=1700", "units=imperial", "span=60", "chord=10",
                   "weight=40"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "{\"cells\": null, \"flight_time\": 5.1, \"wing_area\": 4.16666666666667, \"wing_loading\": 9.6, "
            "\"ewd\": 0}\n");
  r = call({"--locale", "cells=7", "current=20", "capacity=1700,5"}, {}, U',');
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "voltage=7,98\npower=159,6\nmax_weight=1117,2\nflight_time=5,1015\newd=0\n");
  // JSON numbers always take ".".
  r = call({"--locale", "--json", "cells=7", "current=20"}, {}, U',');
  EXPECT_EQ(r.out, "{\"voltage\": 7.98, \"power\": 159.6, \"max_weight\": 1117.2, \"ewd\": 0}\n");
}

TEST(CommandLine, AFigureThatIsNoNumberFailsWithTheWindowsMessage) {
  Result r = call({"cells=7", "capacity=1,700"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "skarnel-calc: Battery capacity: write 1700 without a thousands separator.\n");
  r = call({"--lang", "de", "cells=abc"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "skarnel-calc: 'abc' ist kein gültiger Gleitkommawert.\n");
  r = call({"--lang=en", "span=1E300", "chord=1E300"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "skarnel-calc: A result is too large to be shown.\n");
}

TEST(CommandLine, UsageErrorsSayWhatIsWrongAndTheUsage) {
  const std::pair<std::vector<std::string_view>, const char*> cases[] = {
      {{}, "no model given"},
      {{"volts=7"}, "unknown name 'volts'"},
      {{"cells"}, "'cells' is not NAME=VALUE"},
      {{"cells=7", "cells=8"}, "'cells' is given twice"},
      {{"class=fast"}, "'fast' is no value of class"},
      {{"gearbox=ja"}, "'ja' is no value of gearbox"},
      {{"units=si"}, "'si' is no value of units"},
      {{"--lang", "fr", "cells=7"}, "option '--lang' takes de or en, not 'fr'"},
      {{"--lang"}, "option '--lang' needs de or en"},
      {{"--csv"}, "option '--csv' needs a file, or - for standard input"},
      {{"--colour"}, "unknown option '--colour'"},
      {{"--help", "cells=7"}, "option '--help' must be given alone"},
      {{"--json", "--csv", "-"}, "options '--json' and '--csv' exclude each other"},
      {{"thrust=800"}, "thrust needs mode=thrust"},
  };
  for (const auto& [words, problem] : cases) {
    SCOPED_TRACE(problem);
    const Result r = call(words);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string("skarnel-calc: ") + problem);
    EXPECT_TRUE(r.err.find("\nusage: skarnel-calc ") != std::string::npos) << r.err;
  }
}

TEST(CommandLine, HelpNamesEveryFigureWithItsUnits) {
  const Result r = call({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const names::NamedField& f : names::kInputs) EXPECT_NE(r.out.find("  " + std::string(f.name) + " "), std::string::npos) << f.name;
  for (const names::NamedField& f : names::kResults) EXPECT_NE(r.out.find("  " + std::string(f.name) + " "), std::string::npos) << f.name;
  for (const char* unit : {"mm | in", "g | oz", "dm² | ft²", "g/dm² | oz/ft²", "mAh", "min"}) {
    EXPECT_NE(r.out.find(unit), std::string::npos) << unit;
  }
  EXPECT_EQ(call({"--version"}).out.rfind("skarnel-calc ", 0), 0U);
}

TEST(CommandLine, CsvRowsGoOnPastAFailedOne) {
  const std::string input =
      "cells,current,capacity,class,gearbox\n"
      "7,20,1700,,\n"  // an empty choice is refused, not guessed
      "7,20,1700,very_good,no\r\n"
      "4,2,,\"very_good\",yes\n"
      "\n"
      "abc,20,1700,good,no\n"
      "7,20\n";
  const Result r = call({"--csv", "-"}, input);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "cells,current,capacity,class,gearbox,voltage,power,max_weight,flight_time,wing_area,wing_loading,ewd,error\n"
            "7,20,1700,,,,,,,,,,'' is no value of class\n"
            "7,20,1700,very_good,no,7.98,159.6,1117.2,5.1,,,0,\n"
            "6,3,,very_good,yes,4.72,9.44,99.12,,,,0,\n"
            "abc,20,1700,good,no,,,,,,,,Cells: 'abc' is not a number.\n"
            "7,20,,,,,,,,,,,the row has 2 fields; the header has 5\n");
  EXPECT_NE(r.err.find("error column"), std::string::npos);
}

// Quoted fields, as spreadsheets write them: quotes doubled, a line break
// inside quotes. Every field of such a record is read from its unquoting, the
// records around it from their own lines, all in one file; a failed row is
// written back as given, quoted again.
TEST(CommandLine, CsvQuotedFieldsAreReadAndWrittenBack) {
  struct Case {
    const char* record;
    const char* written;
  };
  const Case cases[] = {
      {R"("7",20,"1700",very_good)", "7,20,1700,very_good,7.98,159.6,1117.2,5.1,,,0,"},
      {R"(7,20,"17""00",good)", R"(7,20,"17""00",good,,,,,,,,"Battery capacity: '17""00' is not a number.")"},
      {"7,20,\"17\n00\",good", "7,20,\"17\n00\",good,,,,,,,,\"Battery capacity: '17\n00' is not a number.\""},
      {"8,10,2000,good", "8,10,2000,good,9.44,94.4,944,12,,,0,"},
  };
  std::string input = "cells,current,capacity,class\n";
  std::string expected =
      "cells,current,capacity,class,voltage,power,max_weight,flight_time,wing_area,wing_loading,ewd,error\n";
  for (const Case& c : cases) {
    (input += c.record) += '\n';
    (expected += c.written) += '\n';
  }
  const Result r = call({"--csv", "-"}, input);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, expected);
}

// Standard input tied to the output, read from a writer that gives one row
// at a time and waits for its line (a program driving the command): each
// row's line must have reached the output before the next row is asked for.
TEST(CommandLine, CsvOnATiedInputWritesEachRowBeforeWaitingForTheNext) {
  // What the output has been given so far.
  class Sink final : public std::stringbuf {
   protected:
    int sync() override {
      flushed = str();
      return 0;
    }

   public:
    std::string flushed;
  };
  // One line per read, and the output as flushed when each was asked for.
  class Writer final : public std::streambuf {
   public:
    Writer(std::vector<std::string> lines, const Sink& sink) : lines_(std::move(lines)), sink_(sink) {}
    std::vector<std::string> seen;

   protected:
    int_type underflow() override {
      if (next_ == lines_.size()) return traits_type::eof();
      seen.push_back(sink_.flushed);
      current_ = lines_[next_++];
      setg(current_.data(), current_.data(), current_.data() + current_.size());
      return traits_type::to_int_type(current_[0]);
    }

   private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::string current_;
    const Sink& sink_;
  };
  Sink sink;
  std::ostream out(&sink);
  Writer writer({"cells,current\n", "7,20\n", "4,2\n"}, sink);
  std::istream in(&writer);
  in.tie(&out);
  std::ostringstream err;
  const std::array<std::string_view, 2> words{"--csv", "-"};
  EXPECT_EQ(run(words, in, out, err, Environment{}), 0) << err.str();
  const std::string header = "cells,current,voltage,power,max_weight,flight_time,wing_area,wing_loading,ewd,error\n";
  const std::string first = "7,20,7.98,159.6,1117.2,,,,0,\n";
  ASSERT_EQ(writer.seen.size(), 3U);
  EXPECT_EQ(writer.seen[1], header);
  EXPECT_EQ(writer.seen[2], header + first);
  EXPECT_EQ(in.tie(), &out);
}

TEST(CommandLine, CsvWithTheLocalesCommaIsSeparatedBySemicolons) {
  const Result r = call({"--locale", "--csv", "-", "units=imperial"}, "span;chord;weight;note\n", U',');
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "skarnel-calc: unknown column 'note'");
  const Result ok = call({"--locale", "--csv", "-", "units=imperial"}, "span;chord;weight\n60;10;40,5\n", U',');
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(ok.out,
            "span;chord;weight;voltage;power;max_weight;flight_time;wing_area;wing_loading;ewd;error\n"
            "60;10;40,5;;;;;4,16666666666667;9,72;0;\n");
}

// The command line and the window's own run agree digit for digit, on random
// models of the kind the window's digest uses: mostly figures of the field's
// own sort, sometimes empty, negative, huge or no number at all.
TEST(CommandLine, AgreesWithTheWindowsRunOnRandomModels) {
  std::mt19937_64 rng(20261218);
  auto below = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  auto figure = [&]() -> std::string {
    const int kind = below(100);
    if (kind < 15) return "";
    if (kind < 20) return "x" + std::to_string(below(10));
    std::string t = kind < 28 ? "-" : "";
    t += std::to_string(below(2000));
    if (below(10) < 6) t += "." + std::to_string(below(1000));
    if (kind >= 97) t += below(2) == 0 ? "E300" : "E-300";
    return t;
  };
  std::ostringstream csv;
  csv << "class,gearbox,mode";
  for (const names::NamedField& f : names::kInputs) csv << ',' << f.name;
  csv << '\n';
  struct Model {
    int climb;
    bool gearbox;
    bool thrust;
    std::vector<std::string> inputs;
  };
  std::vector<Model> models;
  for (int i = 0; i < 5000; ++i) {
    Model m{below(7), below(2) == 1, below(4) == 0, {}};
    csv << names::kClasses[static_cast<std::size_t>(m.climb)].name << ',' << (m.gearbox ? "yes" : "no") << ','
        << (m.thrust ? "thrust" : "electric");
    for (const names::NamedField& f : names::kInputs) {
      m.inputs.push_back(f.field == Edit::Edit13 && !m.thrust ? "" : figure());
      csv << ',' << m.inputs.back();
    }
    csv << '\n';
    models.push_back(std::move(m));
  }
  const Result r = call({"--csv", "-", "--lang", "de"}, csv.str());
  std::istringstream lines(r.out);
  std::string line;
  std::getline(lines, line);  // the header
  for (const Model& m : models) {
    // The window: the same texts in its fields, the class pressed, "rechnen".
    MemoryForm form;
    for (std::size_t i = 0; i < names::kInputs.size(); ++i) form.setText(names::kInputs[i].field, m.inputs[i]);
    selectClimbClass(form, names::kClasses[static_cast<std::size_t>(m.climb)].box);
    form.setChecked(CheckBox::CheckBox1, m.gearbox);
    std::string expected = std::string(names::kClasses[static_cast<std::size_t>(m.climb)].name) + ',' +
                           (m.gearbox ? "yes" : "no") + ',' + (m.thrust ? "thrust" : "electric");
    std::string error;
    try {
      Button1Click(form, FormatSettings{U'.'});
    } catch (const Error&) {
      error = "failed";
    }
    for (std::size_t i = 0; i < names::kInputs.size(); ++i) {
      expected += ',' + (error.empty() ? form.text(names::kInputs[i].field) : m.inputs[i]);
    }
    for (const names::NamedField& f : names::kResults) expected += ',' + (error.empty() ? form.text(f.field) : "");
    ASSERT_TRUE(std::getline(lines, line));
    if (!error.empty()) {
      EXPECT_NE(line.rfind(expected + ',', 0), std::string::npos) << line;
      EXPECT_GT(line.size(), expected.size() + 1) << "no message for " << line;
    } else {
      EXPECT_EQ(line, expected + ',');
    }
  }
  EXPECT_FALSE(std::getline(lines, line));
}

}  // namespace
}  // namespace skarnel::cli
