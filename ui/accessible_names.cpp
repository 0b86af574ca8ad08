// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_names.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text.h"

namespace skarnel::names {
namespace {

using layout::Control;

constexpr const Control* label(std::string_view name) {
  const Control& found = layout::row(name);
  if (found.kind != layout::TLabel) throw std::invalid_argument("not a label");
  return &found;
}

// The heading over the result part ("Ergebnis:") opens each result's name.
constexpr const Control* kResultsHeading = label("Label32");
// One heading stands over both columns of EWD fields: its first part names
// the wing column, its second the stabiliser column.
constexpr const Control* kColumnHeading = label("Label35");
// The two lines of measuring advice between the EWD rows, and the line that
// says what EWD stands for.
constexpr std::array<const Control*, 2> kMeasuringAdvice{label("Label44"), label("Label45")};
constexpr const Control* kEwdMeaning = label("Label46");

enum class Role : std::uint8_t { input, result };
enum class Column : std::uint8_t { none, wing, stabiliser };
enum class Note : std::uint8_t { none, measuring, ewdMeaning };

// The labels that name an edit field on the window: its caption on the left
// (for an EWD field, the row), its unit on the right and, for a square unit,
// the small raised "2" after it.
struct FieldWords {
  Edit field;
  Role role;
  const Control* caption;
  Column column;
  const Control* unit;
  const Control* raised;
  Note note;
};

using enum Role;
using enum Column;

constexpr std::array<FieldWords, kEditCount> kFields{{
    // field      role    caption           column      unit              raised            note
    {Edit::Edit1,  input,  label("Label1"),  none,       nullptr,          nullptr,          Note::none},  // cells, range in the caption
    {Edit::Edit2,  input,  label("Label2"),  none,       label("Label7"),  nullptr,          Note::none},  // static current
    {Edit::Edit3,  input,  label("Label12"), none,       label("Label13"), nullptr,          Note::none},  // capacity
    {Edit::Edit4,  result, label("Label3"),  none,       label("Label8"),  nullptr,          Note::none},  // voltage under load
    {Edit::Edit5,  result, label("Label4"),  none,       label("Label9"),  nullptr,          Note::none},  // input power
    {Edit::Edit6,  result, label("Label5"),  none,       label("Label6"),  nullptr,          Note::none},  // model weight up to
    {Edit::Edit7,  result, label("Label11"), none,       label("Label14"), nullptr,          Note::none},  // flight time
    {Edit::Edit8,  input,  label("Label15"), none,       label("Label18"), nullptr,          Note::none},  // span
    {Edit::Edit9,  input,  label("Label16"), none,       label("Label19"), nullptr,          Note::none},  // chord
    {Edit::Edit10, input,  label("Label22"), none,       label("Label23"), nullptr,          Note::none},  // model weight
    {Edit::Edit11, result, label("Label17"), none,       label("Label20"), label("Label21"), Note::none},  // wing area
    {Edit::Edit12, result, label("Label24"), none,       label("Label25"), label("Label26"), Note::none},  // wing loading
    {Edit::Edit13, input,  label("Label27"), none,       label("Label28"), nullptr,          Note::none},  // static thrust
    {Edit::Edit14, input,  label("Label29"), wing,       label("Label36"), nullptr,          Note::none},
    {Edit::Edit15, input,  label("Label33"), wing,       label("Label37"), nullptr,          Note::measuring},
    {Edit::Edit16, input,  label("Label34"), wing,       label("Label38"), nullptr,          Note::measuring},
    {Edit::Edit17, input,  label("Label29"), stabiliser, label("Label39"), nullptr,          Note::none},
    {Edit::Edit18, input,  label("Label33"), stabiliser, label("Label40"), nullptr,          Note::measuring},
    {Edit::Edit19, input,  label("Label34"), stabiliser, label("Label41"), nullptr,          Note::measuring},
    {Edit::Edit20, result, label("Label42"), none,       label("Label43"), nullptr,          Note::ewdMeaning},  // EWD
}};

// Every field has its row, in field order.
constexpr bool everyFieldOnce() {
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    if (kFields[i].field != editAt(static_cast<int>(i))) return false;
  }
  return true;
}
static_assert(everyFieldOnce());

// The buttons without a caption: a class button says which class it selects,
// in the words of the class box beneath it; a mode button what it asks for.
struct ButtonPurpose {
  Button button;
  CheckBox selects;  // CheckBox1 (the gearbox): selects no class
  // cppcheck-suppress unusedStructMember ; read by button() through a pointer to the row
  texts::Id purpose;
};

constexpr std::array<ButtonPurpose, 9> kButtons{{
    {Button::Button3, CheckBox::CheckBox2, texts::Id::ClassButton},
    {Button::Button4, CheckBox::CheckBox3, texts::Id::ClassButton},
    {Button::Button5, CheckBox::CheckBox4, texts::Id::ClassButton},
    {Button::Button6, CheckBox::CheckBox5, texts::Id::ClassButton},
    {Button::Button7, CheckBox::CheckBox6, texts::Id::ClassButton},
    {Button::Button8, CheckBox::CheckBox7, texts::Id::ClassButton},
    {Button::Button9, CheckBox::CheckBox8, texts::Id::ClassButton},
    {Button::Button10, CheckBox::CheckBox1, texts::Id::ElectricModeButton},
    {Button::Button11, CheckBox::CheckBox1, texts::Id::ThrustModeButton},
}};

// Each class button lies over the box of the class it selects.
constexpr bool classButtonsOverTheirBoxes() {
  return std::all_of(kClimbClasses.begin(), kClimbClasses.end(), [](const ClimbClass& c) {
    const auto* purpose = std::find_if(kButtons.begin(), kButtons.end(),
                                       [&c](const ButtonPurpose& p) { return p.button == c.button; });
    return purpose != kButtons.end() && purpose->selects == c.box;
  });
}
static_assert(classButtonsOverTheirBoxes());

// Every group box of the window is a separator: 9 pixels wide or high.
constexpr bool groupBoxesAreSeparators() {
  return std::all_of(layout::kForm1.begin(), layout::kForm1.end(), [](const Control& c) {
    return c.kind != layout::TGroupBox || c.width == 9 || c.height == 9;
  });
}
static_assert(groupBoxesAreSeparators());

bool isBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The words of a caption without the blanks that set it out on the window:
// runs of blanks read as one, none at either end.
std::u16string simplified(std::u16string_view caption) {
  std::u16string out;
  bool blank = false;
  for (const char16_t c : caption) {
    if (isBlank(c)) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += u' ';
    blank = false;
    out += c;
  }
  return out;
}

std::u16string trimmed(std::u16string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  return std::u16string(text.substr(first, last - first));
}

// A caption as it is read: without the runs of blanks that set it out on the
// window, and without the "=" with which it introduces its field ("EWD=").
// The caption of a control as the window shows it in language and units.
struct Words {
  Language language = Language::German;
  UnitSystem units = UnitSystem::Metric;
  Chemistry chemistry = Chemistry::NiCdNiMH;
};

std::u16string captionOf(const Control* control, Words words) {
  return text::toUtf16(texts::caption(*control, words.language, words.units, words.chemistry));
}

std::u16string spoken(const Control* control, Words in) {
  std::u16string words = simplified(captionOf(control, in));
  if (!words.empty() && words.back() == u'=') words = trimmed(words.substr(0, words.size() - 1));
  return words;
}

// The small raised digits after a unit are its exponent: "dm" and a raised
// "2" read as dm².
std::u16string raised(const Control* control, Words in) {
  static constexpr std::u16string_view kSuperscripts = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
  std::u16string words = spoken(control, in);
  std::transform(words.begin(), words.end(), words.begin(), [](char16_t c) {
    return c >= u'0' && c <= u'9' ? kSuperscripts[static_cast<std::size_t>(c - u'0')] : c;
  });
  return words;
}

// The parts of a caption that runs of two or more blanks set apart.
std::vector<std::u16string> parts(std::u16string_view caption) {
  const std::u16string text = trimmed(caption);
  std::vector<std::u16string> out;
  std::size_t start = 0;
  for (std::size_t at = text.find(u"  "); at != std::u16string::npos; at = text.find(u"  ", start)) {
    out.push_back(text.substr(start, at - start));
    start = text.find_first_not_of(u' ', at);
  }
  out.push_back(text.substr(start));
  return out;
}

std::u16string join(const std::vector<std::u16string>& words, std::u16string_view between) {
  std::u16string out;
  for (const std::u16string& w : words) {
    if (!out.empty()) out += between;
    out += w;
  }
  return out;
}

// A class box's caption sets the class and its sink rate apart with blanks,
// and the rate's minus apart from its digits: "sehr gut        -  9 m/s". Read
// aloud, the blanks would be lost or read as a long pause; the rate is one
// number, written with a true minus sign so that it is read as "minus".
struct ClassCaption {
  std::u16string name;  // sehr gut
  std::u16string rate;  // −9 m/s
};

ClassCaption classCaptionOf(CheckBox box, Words in) {
  const std::u16string caption = simplified(captionOf(&layout::row(box), in));
  const std::size_t minus = caption.rfind(u'-');
  return {trimmed(std::u16string_view(caption).substr(0, minus)),
          u"\u2212" + trimmed(std::u16string_view(caption).substr(minus + 1))};
}

const FieldWords& wordsOf(Edit e) { return kFields[static_cast<std::size_t>(index(e))]; }

// A field's caption, its column and its unit, without the heading of its group.
std::u16string ownName(Edit e, Words in) {
  const FieldWords& words = wordsOf(e);
  std::vector<std::u16string> said{spoken(words.caption, in)};
  if (words.column != none) {
    std::vector<std::u16string> columns = parts(captionOf(kColumnHeading, in));
    said.push_back(columns.at(words.column == wing ? 0 : 1));
  }
  if (words.unit != nullptr) {
    said.push_back(spoken(words.unit, in) + (words.raised != nullptr ? raised(words.raised, in) : u""));
  }
  return join(said, u", ");
}

}  // namespace

std::string field(Edit e, Language language, UnitSystem units, Chemistry chemistry) {
  const Words in{language, units, chemistry};
  const std::u16string name = ownName(e, in);
  return text::toUtf8(wordsOf(e).role == result ? spoken(kResultsHeading, in) + u' ' + name : name);
}

std::string fieldInGroup(Edit e, Language language, UnitSystem units, Chemistry chemistry) {
  return text::toUtf8(ownName(e, Words{language, units, chemistry}));
}

std::string fieldDescription(Edit e, Language language) {
  const Words in{language, UnitSystem::Metric};
  switch (wordsOf(e).note) {
    case Note::measuring:
      return text::toUtf8(spoken(kMeasuringAdvice[0], in) + u' ' + spoken(kMeasuringAdvice[1], in));
    case Note::ewdMeaning:
      return text::toUtf8(spoken(kEwdMeaning, in));
    case Note::none:
      break;
  }
  return {};
}

FieldLabels labelsOf(Edit e) {
  const FieldWords& words = wordsOf(e);
  return {{words.caption, words.unit, words.raised}};
}

bool isLabelOf(const Control& label, Edit e) {
  // The first field, in field order, whose words take this label.
  const auto* first = std::find_if(kFields.begin(), kFields.end(), [&label](const FieldWords& words) {
    return words.caption == &label || words.unit == &label || words.raised == &label;
  });
  return first != kFields.end() && first->field == e;
}

std::string button(Button b, Language language) {
  const auto* purpose =
      std::find_if(kButtons.begin(), kButtons.end(), [b](const ButtonPurpose& p) { return p.button == b; });
  if (purpose == kButtons.end()) return {};
  if (purpose->selects == CheckBox::CheckBox1) return std::string(texts::text(purpose->purpose, language));
  const ClassCaption climb = classCaptionOf(purpose->selects, Words{language, UnitSystem::Metric});
  const std::string name = text::toUtf8(climb.name);
  const std::string rate = text::toUtf8(climb.rate);
  const std::array<std::string_view, 2> arguments{name, rate};
  return texts::format(texts::Id::ClassButton, language, arguments);
}

std::string classBox(CheckBox b, Language language) {
  if (b == CheckBox::CheckBox1) return {};
  const ClassCaption climb = classCaptionOf(b, Words{language, UnitSystem::Metric});
  return text::toUtf8(climb.name + u", " + climb.rate);
}

std::string label(const Control& caption, Language language, UnitSystem units) {
  return text::toUtf8(join(parts(captionOf(&caption, Words{language, units})), u", "));
}

ControlWords wordsFor(const layout::Control& row, Language language, UnitSystem units, Chemistry chemistry) {
  ControlWords words;
  const int number = row.number();
  switch (row.kind) {
    case layout::TLabel: {
      std::string read = text::toUtf8(join(parts(captionOf(&row, Words{language, units, chemistry})), u", "));
      if (read != texts::caption(row, language, units, chemistry)) words.name = std::move(read);
      break;
    }
    case layout::TEdit:
      words.name = field(editAt(number - 1), language, units, chemistry);
      words.description = fieldDescription(editAt(number - 1), language);
      break;
    case layout::TButton:
      words.name = button(buttonAt(number - 1), language);
      words.toolTip = words.name;
      break;
    case layout::TCheckBox:
      words.name = classBox(checkBoxAt(number - 1), language);
      break;
    case layout::TGroupBox:
      break;
  }
  return words;
}

}  // namespace skarnel::names
