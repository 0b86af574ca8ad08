// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "command.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "accessible_names.h"
#include "errors.h"
#include "form_actions.h"
#include "form_controller.h"
#include "model_names.h"
#include "text.h"
#include "texts.h"

#ifndef SKARNEL_VERSION
#define SKARNEL_VERSION "unknown"
#endif

namespace skarnel::cli {
namespace {

constexpr std::string_view kUsage =
    "usage: skarnel-calc [--json] [--locale] [--lang de|en] NAME=VALUE... | --csv FILE|- [NAME=VALUE]...";

// A usage error: what is wrong, in one line.
struct UsageError {
  std::string problem;
};

// The window without a screen: the controller keeps every text, and nothing
// is drawn.
class BlindView final : public FormView {
 public:
  void setText(Edit /*e*/, std::string_view /*text*/) override {}
  void setEnabled(Edit /*e*/, bool /*enabled*/) override {}
  void setVisible(Edit /*e*/, bool /*visible*/) override {}
  void setChecked(CheckBox /*b*/, bool /*checked*/) override {}
  void setCaptionColour(CheckBox /*b*/, Colour /*c*/) override {}
  void setCaption(const layout::Control& /*row*/, std::string_view /*caption*/) override {}
  void setAccessibleName(const layout::Control& /*row*/, std::string_view /*name*/,
                         std::string_view /*description*/) override {}
  void setToolTip(const layout::Control& /*row*/, std::string_view /*tip*/) override {}
  void setWindowTitle(std::string_view /*title*/) override {}
  void setChoices(const menu::Choices& /*choices*/) override {}
};

// The error box: the last message, with the full stop the box adds.
class LastError final : public ErrorDisplay {
 public:
  void showError(std::string_view message) override { message_ = withFullStop(message); }
  std::optional<std::string> take() { return std::exchange(message_, std::nullopt); }

 private:
  std::optional<std::string> message_;
};

// One model: its inputs as typed and its choices. The inputs are views of
// the words or of the CSV row being calculated, both of which outlive the
// model's use: a row of a million-row file then costs no copy of its texts.
struct Model {
  std::array<std::optional<std::string_view>, names::kInputs.size()> inputs;
  CheckBox climbClass = CheckBox::CheckBox5;  // "very good", as the window starts
  bool gearbox = false;
  bool thrustMode = false;
  Chemistry pack = Chemistry::NiCdNiMH;
  // The pack's figures the window has no field for, as typed.
  std::optional<std::string> cellResistance;
  std::optional<std::string> usable;
};

// Whether a run of these names asks for the planned flight time: any pack
// but the designed NiCd/NiMH, or a usable share.
bool plans(std::string_view name) { return name == "pack" || name == "usable"; }

// Sets a choice or an input of model from name=value (an input keeps the
// view); false for a name that is neither. Throws UsageError for a value a
// choice does not take.
bool assign(Model& model, std::string_view name, std::string_view value) {
  const auto refuse = [&] { return UsageError{"'" + std::string(value) + "' is no value of " + std::string(name)}; };
  if (name == "class") {
    const std::optional<CheckBox> box = names::classNamed(value);
    if (!box) throw refuse();
    model.climbClass = *box;
  } else if (name == "gearbox") {
    if (value != "yes" && value != "no") throw refuse();
    model.gearbox = value == "yes";
  } else if (name == "mode") {
    if (value != "electric" && value != "thrust") throw refuse();
    model.thrustMode = value == "thrust";
  } else if (name == "pack") {
    const std::optional<Chemistry> pack = names::packNamed(value);
    if (!pack) throw refuse();
    model.pack = *pack;
  } else if (name == "cell_resistance") {
    model.cellResistance = std::string(value);
  } else if (name == "usable") {
    model.usable = std::string(value);
  } else {
    for (std::size_t i = 0; i < names::kInputs.size(); ++i) {
      if (names::kInputs[i].name == name) {
        model.inputs[i] = value;
        return true;
      }
    }
    return false;
  }
  return true;
}

// A thrust is typed in thrust mode only: in electric mode the window has no
// field for it.
std::optional<std::string> misplaced(const Model& model) {
  if (!model.thrustMode && model.inputs[3] && !model.inputs[3]->empty()) return "thrust needs mode=thrust";
  // A NiCd/NiMH pack is computed from a table of currents, not from a
  // resistance.
  if (!isLithium(model.pack) && model.cellResistance && !model.cellResistance->empty()) {
    return "cell_resistance needs a lithium pack (pack=lipo, life or liion)";
  }
  return std::nullopt;
}

// The window, typed into model by model.
class Session {
 public:
  Session(FormatSettings fs, Language language, UnitSystem units)
      : controller_(view_, errors_, fs, language, units) {
    controller_.created();
    controller_.activated();
  }

  // Types model into a fresh form and presses "rechnen"; the window's
  // message where that fails.
  std::optional<std::string> calculate(const Model& model) {
    // A mode or class the window already shows is not pressed again: rows of
    // a file mostly share them.
    if (!thrustMode_ || *thrustMode_ != model.thrustMode) {
      controller_.press(model.thrustMode ? Button::Button11 : Button::Button10);
      thrustMode_ = model.thrustMode;
    }
    // Every field typed once: an input as given, anything else emptied, so
    // that nothing of the model before stays.
    std::array<std::string_view, kEditCount> texts{};
    for (std::size_t i = 0; i < names::kInputs.size(); ++i) {
      if (model.inputs[i]) texts[static_cast<std::size_t>(index(names::kInputs[i].field))] = *model.inputs[i];
    }
    for (int i = 0; i < kEditCount; ++i) controller_.typed(editAt(i), texts[static_cast<std::size_t>(i)]);
    if (controller_.selectedClass() != model.climbClass || !controller_.checked(model.climbClass)) {
      if (const std::optional<Button> button = classButtonOf(model.climbClass)) controller_.press(*button);
    }
    if (controller_.pack() != model.pack) controller_.choosePack(model.pack);
    controller_.setPackFigures(model.cellResistance.value_or(""), model.usable.value_or(""));
    controller_.ticked(CheckBox::CheckBox1, model.gearbox);
    controller_.press(Button::Button1);
    return errors_.take();
  }

  [[nodiscard]] const std::string& text(Edit e) const { return controller_.text(e); }
  [[nodiscard]] const std::string& plannedFlightTime() const { return controller_.plannedFlightTime(); }

 private:
  BlindView view_;
  LastError errors_;
  FormController controller_;
  std::optional<bool> thrustMode_;
};

struct Options {
  bool json = false;
  bool locale = false;
  std::optional<Language> language;
  std::optional<std::string> csv;
  UnitSystem units = UnitSystem::Metric;
  Model defaults;
  std::vector<std::string_view> given;  // the names given as words
};

Options readOptions(std::span<const std::string_view> words) {
  Options o;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view w = words[i];
    if (w == "--json") {
      o.json = true;
    } else if (w == "--locale") {
      o.locale = true;
    } else if (w == "--lang" || w.starts_with("--lang=")) {
      std::string_view value;
      if (w == "--lang") {
        if (i + 1 == words.size()) throw UsageError{"option '--lang' needs de or en"};
        value = words[++i];
      } else {
        value = w.substr(7);
      }
      if (value != "de" && value != "en") throw UsageError{"option '--lang' takes de or en, not '" + std::string(value) + "'"};
      o.language = value == "en" ? Language::English : Language::German;
    } else if (w == "--csv") {
      if (i + 1 == words.size()) throw UsageError{"option '--csv' needs a file, or - for standard input"};
      o.csv = std::string(words[++i]);
    } else if (w.starts_with("-") && w.find('=') == std::string_view::npos) {
      throw UsageError{"unknown option '" + std::string(w) + "'"};
    } else {
      const std::size_t eq = w.find('=');
      if (eq == std::string_view::npos) throw UsageError{"'" + std::string(w) + "' is not NAME=VALUE"};
      const std::string_view name = w.substr(0, eq);
      const std::string_view value = w.substr(eq + 1);
      if (std::find(o.given.begin(), o.given.end(), name) != o.given.end()) {
        throw UsageError{"'" + std::string(name) + "' is given twice"};
      }
      o.given.push_back(name);
      if (name == "units") {
        if (value != "metric" && value != "imperial") throw UsageError{"'" + std::string(value) + "' is no value of units"};
        o.units = value == "imperial" ? UnitSystem::Imperial : UnitSystem::Metric;
      } else if (!assign(o.defaults, name, value)) {
        throw UsageError{"unknown name '" + std::string(name) + "'"};
      }
    }
  }
  if (o.json && o.csv) throw UsageError{"options '--json' and '--csv' exclude each other"};
  return o;
}

// An input's text after the run, where the run changed it.
std::optional<std::string> corrected(const Session& session, const Model& model, std::size_t input) {
  const std::optional<std::string_view>& typed = model.inputs[input];
  const std::string& now = session.text(names::kInputs[input].field);
  if (!typed || now == *typed) return std::nullopt;
  return now;
}

// A figure as JSON writes numbers: with "." whatever the separator.
std::string jsonNumber(std::string_view figure, const FormatSettings& fs) {
  if (figure.empty()) return "null";
  std::string out(figure);
  const std::string separator = text::utf8Of(fs.decimalSeparator);
  if (const std::size_t at = out.find(separator); at != std::string::npos) out.replace(at, separator.size(), ".");
  return out;
}

int runOne(const Options& o, Session& session, const FormatSettings& fs, std::ostream& out, std::ostream& err) {
  if (const std::optional<std::string> problem = misplaced(o.defaults)) throw UsageError{*problem};
  if (const std::optional<std::string> message = session.calculate(o.defaults)) {
    err << "skarnel-calc: " << *message << '\n';
    return 1;
  }
  std::vector<std::pair<std::string_view, std::string>> figures;
  for (std::size_t i = 0; i < names::kInputs.size(); ++i) {
    if (std::optional<std::string> now = corrected(session, o.defaults, i)) {
      figures.emplace_back(names::kInputs[i].name, std::move(*now));
    }
  }
  for (const names::NamedField& r : names::kResults) {
    if (!session.text(r.field).empty()) figures.emplace_back(r.name, session.text(r.field));
  }
  if (!session.plannedFlightTime().empty()) figures.emplace_back(names::kPlannedFlightTime, session.plannedFlightTime());
  if (o.json) {
    out << '{';
    for (std::size_t i = 0; i < figures.size(); ++i) {
      out << (i == 0 ? "" : ", ") << '"' << figures[i].first << "\": " << jsonNumber(figures[i].second, fs);
    }
    out << "}\n";
  } else {
    for (const auto& [name, figure] : figures) out << name << '=' << figure << '\n';
  }
  return 0;
}

// --- CSV, as spreadsheets write it (RFC 4180): fields in double quotes where
// they hold the delimiter, a quote or a line break, a quote doubled.

// The fields of one record; false at the end of the input. A quoted field
// may run over several lines. The fields are views: of line where the record
// quotes nothing (most do: they are split in place, nothing copied), else of
// unquoted, which then holds every field of the record one after the other.
// They stay valid until the next call.
bool readRecord(std::istream& in, char delimiter, std::vector<std::string_view>& fields, std::string& line,
                std::string& unquoted) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  fields.clear();
  if (line.find('"') == std::string::npos) {
    // One pass over the characters: the fields are short, and a search call
    // per field costs more than the few characters it passes.
    const std::string_view rest(line);
    std::size_t start = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
      if (rest[i] == delimiter) {
        fields.push_back(rest.substr(start, i - start));
        start = i + 1;
      }
    }
    fields.push_back(rest.substr(start));
    return true;
  }
  // The ends of the fields in unquoted; the views are made once it has
  // stopped growing.
  std::vector<std::size_t> ends;
  unquoted.clear();
  bool quoted = false;
  for (std::size_t i = 0;; ++i) {
    if (i == line.size()) {
      if (quoted) {
        // A line break inside quotes belongs to the field.
        unquoted += '\n';
        if (!std::getline(in, line)) break;
        i = static_cast<std::size_t>(-1);
        continue;
      }
      break;
    }
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        unquoted += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        unquoted += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == delimiter) {
      ends.push_back(unquoted.size());
    } else if (c != '\r' || i + 1 != line.size()) {
      unquoted += c;
    }
  }
  ends.push_back(unquoted.size());
  std::size_t start = 0;
  for (const std::size_t end : ends) {
    fields.push_back(std::string_view(unquoted).substr(start, end - start));
    start = end;
  }
  return true;
}

// A field as CSV writes it, onto line.
void appendField(std::string& line, std::string_view field, char delimiter) {
  const bool plain = std::none_of(field.begin(), field.end(),
                                  [delimiter](char c) { return c == delimiter || c == '"' || c == '\n' || c == '\r'; });
  if (plain) {
    line += field;
    return;
  }
  line += '"';
  for (const char c : field) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

// The columns of a CSV file: each an input or a choice, once.
class Columns {
 public:
  explicit Columns(const std::vector<std::string_view>& header) : header_(header.begin(), header.end()) {
    if (!header_.empty() && header_[0].starts_with("\xEF\xBB\xBF")) header_[0].erase(0, 3);
    for (std::size_t c = 0; c < header_.size(); ++c) {
      const std::string& name = header_[c];
      if (std::find(header_.begin(), header_.begin() + static_cast<std::ptrdiff_t>(c), name) !=
          header_.begin() + static_cast<std::ptrdiff_t>(c)) {
        throw UsageError{"column '" + name + "' is given twice"};
      }
      inputs_.emplace_back();
      for (std::size_t i = 0; i < names::kInputs.size(); ++i) {
        if (names::kInputs[i].name == name) inputs_.back() = i;
      }
      const bool choice = name == "class" || name == "gearbox" || name == "mode" || name == "pack" ||
                          name == "cell_resistance" || name == "usable";
      if (!choice && !inputs_.back()) throw UsageError{"unknown column '" + name + "'"};
      planned_ = planned_ || plans(name);
    }
  }

  // The planned flight time gets a column where a pack or a usable share is
  // a column or given for every row.
  void plan(bool planned) { planned_ = planned_ || planned; }

  [[nodiscard]] std::size_t size() const { return header_.size(); }

  // The header line of the output: the columns, the results, the error.
  [[nodiscard]] std::string headerLine(char delimiter) const {
    std::string line;
    for (std::size_t c = 0; c < header_.size(); ++c) {
      if (c > 0) line += delimiter;
      appendField(line, header_[c], delimiter);
    }
    for (const names::NamedField& r : names::kResults) (line += delimiter) += r.name;
    if (planned_) (line += delimiter) += names::kPlannedFlightTime;
    (line += delimiter) += "error\n";
    return line;
  }

  // Puts a whole row into model: every input's column straight to its
  // place (a view of the row), then the choices. Throws UsageError for a
  // choice's wrong value.
  void read(const std::vector<std::string_view>& row, Model& model) const {
    for (std::size_t c = 0; c < header_.size(); ++c) {
      if (inputs_[c]) model.inputs[*inputs_[c]] = row[c];
    }
    for (std::size_t c = 0; c < header_.size(); ++c) {
      if (!inputs_[c]) (void)assign(model, header_[c], row[c]);
    }
  }

  // A row's line of the output: each input as the window shows it after a
  // run (a bound, or emptied), or as given where the row failed; the
  // results; the window's message.
  void write(std::string& line, const std::vector<std::string_view>& row, const Model* model, const Session& session,
             const std::optional<std::string>& problem, char delimiter) const {
    line.clear();
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) line += delimiter;
      std::string_view field = row[c];
      if (inputs_[c] && model != nullptr) {
        field = problem ? *model->inputs[*inputs_[c]]
                        : std::string_view(session.text(names::kInputs[*inputs_[c]].field));
      }
      appendField(line, field, delimiter);
    }
    for (const names::NamedField& r : names::kResults) {
      line += delimiter;
      if (!problem) appendField(line, session.text(r.field), delimiter);
    }
    if (planned_) {
      line += delimiter;
      if (!problem) appendField(line, session.plannedFlightTime(), delimiter);
    }
    line += delimiter;
    if (problem) appendField(line, *problem, delimiter);
    line += '\n';
  }

 private:
  std::vector<std::string> header_;
  std::vector<std::optional<std::size_t>> inputs_;
  bool planned_ = false;
};

// The input's tie to an output loosened for the life of this object.
class Untied {
 public:
  explicit Untied(std::istream& in) : in_(in), tied_(in.tie(nullptr)) {}
  Untied(const Untied&) = delete;
  Untied& operator=(const Untied&) = delete;
  ~Untied() { in_.tie(tied_); }
  // Flushes the tied output when the next read finds nothing buffered.
  void flushBeforeWait() const {
    if (tied_ != nullptr && in_.rdbuf() != nullptr && in_.rdbuf()->in_avail() <= 0) tied_->flush();
  }

 private:
  std::istream& in_;
  std::ostream* tied_;
};

int runCsv(const Options& o, Session& session, std::istream& in, std::ostream& out, std::ostream& err, char delimiter) {
  // What a record's fields are views of.
  std::string buffer;
  std::string unquoted;
  std::vector<std::string_view> row;
  if (!readRecord(in, delimiter, row, buffer, unquoted)) throw UsageError{"the CSV input has no header"};
  Columns columns(row);
  columns.plan(std::any_of(o.given.begin(), o.given.end(), plans));
  out << columns.headerLine(delimiter);

  // Standard input comes tied to the output, and every read through a tied
  // stream flushes the output first: one write to the system a row. The
  // output is flushed instead where the input has nothing left in its
  // buffer, before a read that may wait for whoever writes it, so that a
  // program feeding rows one by one still gets each row's line in time.
  const Untied untied(in);
  int status = 0;
  std::string line;
  Model model;
  while (true) {
    untied.flushBeforeWait();
    if (!readRecord(in, delimiter, row, buffer, unquoted)) break;
    if (row.size() == 1 && row[0].empty()) continue;  // a blank line
    std::optional<std::string> problem;
    const bool whole = row.size() == columns.size();
    if (whole) {
      model = o.defaults;
      try {
        columns.read(row, model);
        problem = misplaced(model);
      } catch (const UsageError& e) {
        problem = e.problem;
      }
      if (!problem) problem = session.calculate(model);
    } else {
      problem = "the row has " + std::to_string(row.size()) + " fields; the header has " +
                std::to_string(columns.size());
      // Written back in the header's columns, so that the file stays a table.
      row.resize(columns.size());
    }
    if (problem) status = 1;
    columns.write(line, row, whole ? &model : nullptr, session, problem, delimiter);
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
  }
  if (status != 0) err << "skarnel-calc: some rows could not be calculated; see their error column\n";
  return status;
}

// A figure's unit in both unit systems, as the window's English captions
// give it: "mm | in", "A".
std::string unitsOf(Edit e) {
  const names::FieldLabels labels = names::labelsOf(e);
  if (labels.labels[1] == nullptr) return "count";
  std::string out;
  for (const UnitSystem units : {UnitSystem::Metric, UnitSystem::Imperial}) {
    std::string unit(texts::caption(*labels.labels[1], Language::English, units));
    if (labels.labels[2] != nullptr) unit += "\u00b2";
    if (!out.empty() && out == unit) break;
    out += out.empty() ? unit : " | " + unit;
  }
  return out;
}

void help(std::ostream& out) {
  out << kUsage << "\n\n"
      << "Works out what Skarnel's window does, for one model given as NAME=VALUE words\n"
         "or for a CSV file of models, one per row, with the same digits as the window.\n\n"
         "Inputs (metric | imperial):\n";
  for (const names::NamedField& f : names::kInputs) {
    std::string name(f.name);
    name.resize(14, ' ');
    out << "  " << name << unitsOf(f.field) << (f.field == Edit::Edit13 ? "  (mode=thrust only)" : "") << '\n';
  }
  out << "  cell_resistance mΩ per cell   (a lithium pack's; otherwise its type's own)\n"
         "  usable        % of the capacity the planned flight time counts on (80)\n"
         "\nChoices (as the window starts):\n"
         "  class=extreme|very_strong|strong|very_good|good|moderate|weak   (very_good)\n"
         "  gearbox=yes|no (no)   mode=electric|thrust (electric)   units=metric|imperial (metric)\n"
         "  pack=nicd|lipo|life|liion (nicd: NiCd/NiMH, 6 to 12 cells; the others take\n"
         "       cells=3 or cells=3S2P: 1 to 12 in series, strings in parallel)\n"
         "\nResults, printed as NAME=VALUE where the run gives them, after every input the\n"
         "run corrected (a cell count or current out of range, a zero emptied):\n";
  for (const names::NamedField& f : names::kResults) {
    std::string name(f.name);
    name.resize(14, ' ');
    out << "  " << name << unitsOf(f.field) << '\n';
  }
  out << "  planned_flight_time  min, on the usable share (with pack= or usable=)\n"
      << "\nOptions:\n"
         "  --json        one JSON object instead of NAME=VALUE lines (an emptied input: null)\n"
         "  --locale      read and write numbers with the decimal separator of the locale\n"
         "                (otherwise \".\"); a CSV file is then separated by \";\" where that is \",\"\n"
         "  --lang de|en  the language of the messages (otherwise the locale's)\n"
         "  --csv FILE    read models from a CSV file (- for standard input): a header of input\n"
         "                names and class, gearbox, mode; each row is written back as the window\n"
         "                shows it, with the result columns and an error column added\n"
         "  -h, --help    this help;  --version  the version\n"
         "\nExit status: 0 all calculated; 1 a calculation failed (the window's message on\n"
         "standard error, or in the row's error column); 2 a usage error.\n";
}

}  // namespace

int run(std::span<const std::string_view> words, std::istream& in, std::ostream& out, std::ostream& err,
        const Environment& environment) {
  if (words.size() == 1 && (words[0] == "--help" || words[0] == "-h")) {
    help(out);
    return 0;
  }
  if (words.size() == 1 && words[0] == "--version") {
    out << "skarnel-calc " << SKARNEL_VERSION << '\n';
    return 0;
  }
  try {
    const auto alone = std::find_if(words.begin(), words.end(), [](std::string_view w) {
      return w == "--help" || w == "-h" || w == "--version";
    });
    if (alone != words.end()) throw UsageError{"option '" + std::string(*alone) + "' must be given alone"};
    const Options o = readOptions(words);
    if (!o.csv && words.empty()) throw UsageError{"no model given"};
    const FormatSettings fs{o.locale ? environment.localeSeparator : U'.'};
    const Language language = o.language.value_or(texts::languageFromPreferred(environment.languages));
    Session session(fs, language, o.units);
    if (!o.csv) return runOne(o, session, fs, out, err);
    const char delimiter = fs.decimalSeparator == U',' ? ';' : ',';
    if (*o.csv == "-") return runCsv(o, session, in, out, err, delimiter);
    std::ifstream file(*o.csv, std::ios::binary);
    if (!file) {
      err << "skarnel-calc: cannot read '" << *o.csv << "'\n";
      return 2;
    }
    return runCsv(o, session, file, out, err, delimiter);
  } catch (const UsageError& e) {
    err << "skarnel-calc: " << e.problem << '\n' << kUsage << '\n';
    return 2;
  }
}

}  // namespace skarnel::cli
