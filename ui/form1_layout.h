// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window Form1 as designed: one row per control with its place and
// size in pixels (96 dpi, window font), font, colour, tab order and caption.
// The window builds itself from this table in one loop, in row order: first
// the 46 labels, which lie on the window beneath everything else, then the
// other controls in tab order, each created later lying on top of those
// before it. That is how each class button covers the check square of its
// class box while the caption stays visible and clickable.

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "form.h"

namespace skarnel::layout {

enum class Kind : std::uint8_t { TLabel, TEdit, TButton, TCheckBox, TGroupBox };

// pixels 0 stands for the window's own font ("MS Sans Serif", 11 px).
struct Font {
  std::uint8_t pixels = 0;
  bool bold = false;
  friend constexpr bool operator==(Font, Font) = default;
};
inline constexpr Font windowFont{};
constexpr Font regular(int pixels) { return {static_cast<std::uint8_t>(pixels), false}; }
constexpr Font bold(int pixels) { return {static_cast<std::uint8_t>(pixels), true}; }

// clBlue colours the text of the two section headings; clInfoBk and clBtnFace
// are backgrounds (result fields, class boxes).
enum class NamedColour : std::uint8_t { none, clBlue, clInfoBk, clBtnFace };

inline constexpr int kNoTab = -1;

struct Control {
  std::string_view name;
  Kind kind;
  int left, top, width, height;  // a label is sized to its caption instead
  Font font;
  NamedColour colour;
  int tabOrder;
  std::u16string_view caption;

  // The number in the name: 13 for Edit13.
  [[nodiscard]] constexpr int number() const {
    int n = 0;
    std::size_t i = name.find_first_of("0123456789");
    for (; i < name.size(); ++i) n = n * 10 + (name[i] - '0');
    return n;
  }
};

using enum Kind;
using enum NamedColour;

// name      kind      left  top  width height font    colour     tab     caption
// The window itself: where it opens, its outer size with the title bar and
// frame of its design, the client area that holds the controls, and its
// caption. Its font is the window font; its background clBtnFace.
struct Window {
  int left, top, outerWidth, outerHeight;
  int clientWidth, clientHeight;
  std::u16string_view caption;
  std::string_view fontFamily;
  int fontPixels;
};
inline constexpr Window kForm1Window{15, 20, 937, 404, 929, 377, u"Skarnel", "MS Sans Serif", 11};

inline constexpr std::array<Control, 90> kForm1{{
    {"Label1",   TLabel,    216,  64, 100,  13, windowFont,  none,      kNoTab, u"Anzahl Zellen (6 - 12)"},
    {"Label2",   TLabel,    216,  96,  89,  13, windowFont,  none,      kNoTab, u"Standstrom (3 - 50)"},
    {"Label3",   TLabel,     16, 272,  99,  13, windowFont,  none,      kNoTab, u"Spannung unter Last"},
    {"Label4",   TLabel,     16, 304,  80,  13, windowFont,  none,      kNoTab, u"Eingangsleistung"},
    {"Label5",   TLabel,    232, 272,  87,  13, windowFont,  none,      kNoTab, u"Modellgewicht bis "},
    {"Label6",   TLabel,    384, 272,   9,  13, windowFont,  none,      kNoTab, u"gr"},
    {"Label7",   TLabel,    384,  96,   7,  13, windowFont,  none,      kNoTab, u"A"},
    {"Label8",   TLabel,    184, 272,  18,  13, windowFont,  none,      kNoTab, u"Volt"},
    {"Label9",   TLabel,    184, 304,  23,  13, windowFont,  none,      kNoTab, u"Watt"},
    {"Label10",  TLabel,    216,  16, 554,  13, bold(11),    none,      kNoTab, u"Leistung / Flugdauer                           Flächeninhalt / Flächenbelastung         EWD-Berechnung"},
    {"Label11",  TLabel,    232, 304,  65,  13, regular(11), none,      kNoTab, u"Flugdauer ca."},
    {"Label12",  TLabel,    216, 128,  68,  13, windowFont,  none,      kNoTab, u"Akkukapazität"},
    {"Label13",  TLabel,    384, 128,  21,  13, windowFont,  none,      kNoTab, u"mAh"},
    {"Label14",  TLabel,    384, 304,  20,  13, windowFont,  none,      kNoTab, u"Min."},
    {"Label15",  TLabel,    448,  64,  56,  13, windowFont,  none,      kNoTab, u"Spannweite"},
    {"Label16",  TLabel,    448,  96,  77,  13, windowFont,  none,      kNoTab, u"Tragflächentiefe"},
    {"Label17",  TLabel,    448, 272,  82,  13, windowFont,  none,      kNoTab, u"Tragflächeninhalt"},
    {"Label18",  TLabel,    608,  64,  16,  13, windowFont,  none,      kNoTab, u"mm"},
    {"Label19",  TLabel,    608,  96,  16,  13, windowFont,  none,      kNoTab, u"mm"},
    {"Label20",  TLabel,    608, 272,  14,  13, windowFont,  none,      kNoTab, u"dm"},
    {"Label21",  TLabel,    624, 264,   6,  13, regular(8),  none,      kNoTab, u"2"},
    {"Label22",  TLabel,    448, 128,  68,  13, windowFont,  none,      kNoTab, u"Modellgewicht"},
    {"Label23",  TLabel,    608, 128,   9,  13, windowFont,  none,      kNoTab, u"gr"},
    {"Label24",  TLabel,    448, 304, 103,  13, windowFont,  none,      kNoTab, u"Tragflächenbelastung"},
    {"Label25",  TLabel,    608, 304,  28,  13, windowFont,  none,      kNoTab, u"gr/dm"},
    {"Label26",  TLabel,    632, 296,   6,  13, regular(8),  none,      kNoTab, u"2"},
    {"Label27",  TLabel,    216, 168,  57,  13, windowFont,  none,      kNoTab, u"Standschub"},
    {"Label28",  TLabel,    384, 168,   9,  13, windowFont,  none,      kNoTab, u"gr"},
    {"Label29",  TLabel,    656,  64,  58,  13, windowFont,  none,      kNoTab, u"Flächentiefe"},
    {"Label30",  TLabel,      8,  64, 165,  13, regular(11), none,      kNoTab, u"Steigleistung /-geschwindigkeit ca."},
    {"Label31",  TLabel,      8,   8,  72,  20, bold(16),    clBlue,    kNoTab, u"Eingabe:"},
    {"Label32",  TLabel,      8, 240,  77,  20, bold(16),    clBlue,    kNoTab, u"Ergebnis:"},
    {"Label33",  TLabel,    656, 136,  84,  13, windowFont,  none,      kNoTab, u"Höhe Nasenleiste"},
    {"Label34",  TLabel,    656, 168,  72,  13, windowFont,  none,      kNoTab, u"Höhe Endleiste"},
    {"Label35",  TLabel,    728,  40, 175,  13, bold(11),    none,      kNoTab, u"Tragfläche        Höhenleitwerk"},
    {"Label36",  TLabel,    792,  64,  16,  13, windowFont,  none,      kNoTab, u"mm"},
    {"Label37",  TLabel,    792, 136,  16,  13, windowFont,  none,      kNoTab, u"mm"},
    {"Label38",  TLabel,    792, 168,  16,  13, windowFont,  none,      kNoTab, u"mm"},
    {"Label39",  TLabel,    888,  64,  16,  13, windowFont,  none,      kNoTab, u"mm"},
    {"Label40",  TLabel,    888, 136,  16,  13, windowFont,  none,      kNoTab, u"mm"},
    {"Label41",  TLabel,    888, 168,  16,  13, windowFont,  none,      kNoTab, u"mm"},
    {"Label42",  TLabel,    704, 272,  32,  13, windowFont,  none,      kNoTab, u"EWD="},
    {"Label43",  TLabel,    792, 272,  23,  13, windowFont,  none,      kNoTab, u"Grad"},
    {"Label44",  TLabel,    664,  96, 244,  13, regular(9),  none,      kNoTab, u"Modell auf ebene Platte stellen und nahe am Rumpf"},
    {"Label45",  TLabel,    664, 112, 245,  13, windowFont,  none,      kNoTab, u"die Abstände von der Platte zu den Flügeln messen."},
    {"Label46",  TLabel,    704, 312, 158,  13, windowFont,  none,      kNoTab, u"( EWD = EinstellWinkelDifferenz )"},

    // The other controls, in tab order.
    {"Edit1",    TEdit,     328,  64,  41,  21, windowFont,  none,      0,      u""},
    {"Edit2",    TEdit,     328,  96,  41,  21, windowFont,  none,      1,      u""},
    {"Edit3",    TEdit,     328, 128,  41,  21, windowFont,  none,      2,      u""},
    {"Edit4",    TEdit,     128, 272,  41,  21, windowFont,  clInfoBk,  3,      u""},
    {"Edit5",    TEdit,     128, 304,  41,  21, windowFont,  clInfoBk,  4,      u""},
    {"Button1",  TButton,     8, 208, 913,  25, bold(11),    none,      5,      u"rechnen"},
    {"Edit6",    TEdit,     328, 272,  41,  21, windowFont,  clInfoBk,  6,      u""},
    {"Edit7",    TEdit,     328, 304,  41,  21, windowFont,  clInfoBk,  7,      u""},
    {"CheckBox1",TCheckBox,  24,  40,  89,  17, regular(11), none,      8,      u"Getriebe J/N"},
    {"Button2",  TButton,     8, 344, 913,  25, bold(11),    none,      9,      u"löschen"},
    {"Edit8",    TEdit,     560,  64,  41,  21, windowFont,  none,      10,     u""},
    {"Edit9",    TEdit,     560,  96,  41,  21, windowFont,  none,      11,     u""},
    {"Edit10",   TEdit,     560, 128,  41,  21, windowFont,  none,      12,     u""},
    {"Edit11",   TEdit,     560, 272,  41,  21, windowFont,  clInfoBk,  13,     u""},
    {"Edit12",   TEdit,     560, 304,  41,  21, windowFont,  clInfoBk,  14,     u""},
    {"Edit13",   TEdit,     328, 168,  41,  21, windowFont,  none,      15,     u""},
    {"GroupBox3",TGroupBox, 192, 152, 209,   9, windowFont,  none,      16,     u""},
    {"CheckBox2",TCheckBox,  16,  80, 121,  17, windowFont,  clBtnFace, 17,     u"spitze            -22 m/s"},
    {"CheckBox3",TCheckBox,  16,  96, 121,  17, windowFont,  clBtnFace, 18,     u"enorm           -16 m/s"},
    {"CheckBox4",TCheckBox,  16, 112, 129,  17, windowFont,  clBtnFace, 19,     u"stark             -13 m/s"},
    {"CheckBox5",TCheckBox,  16, 128, 129,  17, windowFont,  clBtnFace, 20,     u"sehr gut        -  9 m/s"},
    {"CheckBox6",TCheckBox,  16, 144, 129,  17, windowFont,  clBtnFace, 21,     u"gut                -  6 m/s"},
    {"CheckBox7",TCheckBox,  16, 160, 121,  17, windowFont,  clBtnFace, 22,     u"mittel             -  4 m/s"},
    {"CheckBox8",TCheckBox,  16, 176, 129,  17, windowFont,  clBtnFace, 23,     u"schwach       -  3 m/s"},
    {"Button3",  TButton,    16,  80,  17,  17, windowFont,  none,      24,     u""},
    {"Button4",  TButton,    16,  96,  17,  17, windowFont,  none,      25,     u""},
    {"Button5",  TButton,    16, 112,  17,  17, windowFont,  none,      26,     u""},
    {"Button6",  TButton,    16, 128,  17,  17, windowFont,  none,      27,     u""},
    {"Button7",  TButton,    16, 144,  17,  17, windowFont,  none,      28,     u""},
    {"Button8",  TButton,    16, 160,  17,  17, windowFont,  none,      29,     u""},
    {"Button9",  TButton,    16, 176,  17,  17, windowFont,  none,      30,     u""},
    {"GroupBox4",TGroupBox, 432, 248,   9,  81, windowFont,  none,      31,     u"GroupBox1"},
    {"Button10", TButton,   192,  64,  17,  81, windowFont,  none,      32,     u""},
    {"Button11", TButton,   192, 168,  17,  25, windowFont,  none,      33,     u""},
    {"GroupBox1",TGroupBox, 432,  48,   9, 145, windowFont,  none,      34,     u"GroupBox1"},
    {"GroupBox2",TGroupBox, 640,  48,   9, 145, windowFont,  none,      35,     u"GroupBox1"},
    {"GroupBox5",TGroupBox, 640, 248,   9,  81, windowFont,  none,      36,     u"GroupBox1"},
    {"Edit14",   TEdit,     744,  64,  41,  21, windowFont,  none,      37,     u""},
    {"Edit15",   TEdit,     744, 136,  41,  21, windowFont,  none,      38,     u""},
    {"Edit16",   TEdit,     744, 168,  41,  21, windowFont,  none,      39,     u""},
    {"Edit17",   TEdit,     840,  64,  41,  21, windowFont,  none,      40,     u""},
    {"Edit18",   TEdit,     840, 136,  41,  21, windowFont,  none,      41,     u""},
    {"Edit19",   TEdit,     840, 168,  41,  21, windowFont,  none,      42,     u""},
    {"Edit20",   TEdit,     744, 272,  41,  21, windowFont,  clInfoBk,  43,     u""},
}};

inline constexpr int kLabelCount = 46;

// The row of a control, by name; a name that is not in the table fails the
// build where it is looked up while compiling.
constexpr const Control& row(std::string_view name) {
  const auto* found = std::find_if(kForm1.begin(), kForm1.end(), [name](const Control& c) { return c.name == name; });
  if (found == kForm1.end()) throw std::invalid_argument("no such control in the layout");
  return *found;
}

// The rows of the controls the form model names.
constexpr const Control& row(Kind kind, int number) {
  const auto* found = std::find_if(kForm1.begin(), kForm1.end(),
                                   [&](const Control& c) { return c.kind == kind && c.number() == number; });
  if (found == kForm1.end()) throw std::invalid_argument("no such control in the layout");
  return *found;
}
constexpr const Control& row(Edit e) { return row(TEdit, index(e) + 1); }
constexpr const Control& row(CheckBox b) { return row(TCheckBox, index(b) + 1); }
constexpr const Control& row(Button b) { return row(TButton, index(b) + 1); }

// The other way: the field, box or button of the form model a row stands
// for (Edit13 is Edit::Edit13). Asked of a row of another kind, they fail:
// where it is known while compiling, the build.
constexpr Edit editOf(const Control& c) {
  if (c.kind != TEdit) throw std::invalid_argument("the row is no edit field");
  return editAt(c.number() - 1);
}
constexpr CheckBox checkBoxOf(const Control& c) {
  if (c.kind != TCheckBox) throw std::invalid_argument("the row is no check box");
  return checkBoxAt(c.number() - 1);
}
constexpr Button buttonOf(const Control& c) {
  if (c.kind != TButton) throw std::invalid_argument("the row is no button");
  return buttonAt(c.number() - 1);
}
static_assert(editOf(row("Edit13")) == Edit::Edit13 && checkBoxOf(row("CheckBox8")) == CheckBox::CheckBox8 &&
              buttonOf(row("Button11")) == Button::Button11);

// The raised "2" of "dm²" and "gr/dm²" is a label of its own, placed in the
// design right after the German metric unit ("dm", "gr/dm"). In other
// languages and units the unit reads "ft", "g/dm" or "oz/ft" and draws
// another width, so each face places the "2" after the caption it shows:
// its designed left moved by how much wider (or narrower) the shown caption
// draws than the designed one, both measured in the unit's font. The
// designed captions give back the designed places to the pixel.
struct Superscript {
  std::string_view raised;  // the "2"
  std::string_view unit;    // the caption it follows
};
inline constexpr std::array<Superscript, 2> kSuperscripts{{{"Label21", "Label20"}, {"Label26", "Label25"}}};

// Where a raised label starts, in the face's pixels: designedLeft is the
// label's designed left as the face scales it, shownWidth and designedWidth
// the widths the face measures for the caption shown and for the unit's
// designed caption (row(unit).caption).
constexpr int superscriptLeft(int designedLeft, int shownWidth, int designedWidth) {
  return designedLeft + shownWidth - designedWidth;
}

// The table keeps the promises the window relies on; a slip while editing it
// fails the build instead of misplacing a control.
namespace check {

constexpr std::string_view prefix(Kind kind) {
  switch (kind) {
    case TLabel: return "Label";
    case TEdit: return "Edit";
    case TButton: return "Button";
    case TCheckBox: return "CheckBox";
    case TGroupBox: return "GroupBox";
  }
  return {};
}

constexpr int count(Kind kind) {
  return static_cast<int>(
      std::count_if(kForm1.begin(), kForm1.end(), [kind](const Control& c) { return c.kind == kind; }));
}

// Labels first; every other control follows in tab order 0, 1, 2, ..., so the
// creation order is the tab order.
constexpr bool labelsFirstThenTabOrder() {
  int next = 0;
  for (std::size_t i = 0; i < kForm1.size(); ++i) {
    const Control& c = kForm1[i];
    const bool label = i < kLabelCount;
    if ((c.kind == TLabel) != label) return false;
    if (label ? c.tabOrder != kNoTab : c.tabOrder != next++) return false;
  }
  return true;
}

// Each name is its kind's prefix and a number, and every number from 1 to the
// count of that kind appears exactly once.
constexpr bool namesComplete() {
  constexpr std::array<Kind, 5> kinds{TLabel, TEdit, TButton, TCheckBox, TGroupBox};
  std::array<int, kinds.size()> counts{};
  for (std::size_t k = 0; k < kinds.size(); ++k) counts[k] = count(kinds[k]);
  std::array<std::array<bool, kLabelCount + 1>, kinds.size()> seen{};
  for (const Control& c : kForm1) {
    const auto k = static_cast<std::size_t>(c.kind);
    const std::string_view p = prefix(c.kind);
    if (c.name.substr(0, p.size()) != p) return false;
    if (c.name.find_first_not_of("0123456789", p.size()) != std::string_view::npos) return false;
    const int n = c.number();
    if (n < 1 || n > counts[k]) return false;
    if (seen[k][static_cast<std::size_t>(n)]) return false;
    seen[k][static_cast<std::size_t>(n)] = true;
  }
  return true;
}

static_assert(count(TLabel) == kLabelCount && count(TEdit) == kEditCount &&
              count(TButton) == kButtonCount && count(TCheckBox) == kCheckBoxCount &&
              count(TGroupBox) == 5);
static_assert(labelsFirstThenTabOrder());
static_assert(namesComplete());

// Each raised label follows a unit label on its line, designed to its right.
constexpr bool superscriptsFollowLabels() {
  return std::all_of(kSuperscripts.begin(), kSuperscripts.end(), [](const Superscript& s) {
    const Control& raised = row(s.raised);
    const Control& unit = row(s.unit);
    return raised.kind == TLabel && unit.kind == TLabel && raised.left > unit.left &&
           raised.top < unit.top + unit.height && unit.top < raised.top + raised.height;
  });
}
static_assert(superscriptsFollowLabels());

}  // namespace check
}  // namespace skarnel::layout
