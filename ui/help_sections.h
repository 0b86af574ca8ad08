// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where F1 opens the guide: for every control of the window, the anchor of
// the guide's section that explains it. The guide is one page per language
// (guide-de.html, guide-en.html, rendered from docs/ by the build), and both
// carry the same anchors, so one table serves every face and language.
//
// A label leads to the section of the field it captions, a class box and its
// button to their class, a result field to how to read it, the EWD height
// fields straight to how to measure them. With nothing focused, F1 opens the
// top of the page.
//   anchorFor("Edit15") -> "ewd-heights"    anchorFor("Label2") -> "current"
//   anchorFor("") -> "top"                  location(kGuideEnglish, "cells") -> "guide-en.html#cells"
//   guidePage(Language::English) -> "guide-en.html"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "form1_layout.h"
#include "texts.h"

namespace skarnel::help {

inline constexpr std::string_view kGuideGerman = "guide-de.html";
inline constexpr std::string_view kGuideEnglish = "guide-en.html";
inline constexpr std::string_view kTopAnchor = "top";

// The guide's page in the window's language: every face opens this one.
[[nodiscard]] constexpr std::string_view guidePage(Language language) {
  return language == Language::English ? kGuideEnglish : kGuideGerman;
}

struct Section {
  std::string_view control;  // as the layout table names it
  std::string_view anchor;
};

// One row per row of layout::kForm1, in the same order.
inline constexpr std::array<Section, layout::kForm1.size()> kSections{{
    {"Label1", "cells"},             // Anzahl Zellen (6 - 12)
    {"Label2", "current"},           // Standstrom (3 - 50)
    {"Label3", "voltage"},           // Spannung unter Last
    {"Label4", "power"},             // Eingangsleistung
    {"Label5", "max-weight"},        // Modellgewicht bis
    {"Label6", "max-weight"},        // gr
    {"Label7", "current"},           // A
    {"Label8", "voltage"},           // Volt
    {"Label9", "power"},             // Watt
    {"Label10", kTopAnchor},         // the headings over all three blocks
    {"Label11", "flight-time"},      // Flugdauer ca.
    {"Label12", "capacity"},         // Akkukapazität
    {"Label13", "capacity"},         // mAh
    {"Label14", "flight-time"},      // Min.
    {"Label15", "span"},             // Spannweite
    {"Label16", "chord"},            // Tragflächentiefe
    {"Label17", "wing-area"},        // Tragflächeninhalt
    {"Label18", "span"},             // mm
    {"Label19", "chord"},            // mm
    {"Label20", "wing-area"},        // dm
    {"Label21", "wing-area"},        // 2
    {"Label22", "weight"},           // Modellgewicht
    {"Label23", "weight"},           // gr
    {"Label24", "wing-loading"},     // Tragflächenbelastung
    {"Label25", "wing-loading"},     // gr/dm
    {"Label26", "wing-loading"},     // 2
    {"Label27", "thrust"},           // Standschub
    {"Label28", "thrust"},           // gr
    {"Label29", "ewd-chord"},        // Flächentiefe
    {"Label30", "climb-classes"},    // Steigleistung /-geschwindigkeit ca.
    {"Label31", kTopAnchor},         // Eingabe:
    {"Label32", "results"},          // Ergebnis:
    {"Label33", "ewd-heights"},      // Höhe Nasenleiste
    {"Label34", "ewd-heights"},      // Höhe Endleiste
    {"Label35", "decalage"},         // Tragfläche        Höhenleitwerk
    {"Label36", "ewd-chord"},        // mm, wing chord
    {"Label37", "ewd-heights"},      // mm, wing leading edge
    {"Label38", "ewd-heights"},      // mm, wing trailing edge
    {"Label39", "ewd-chord"},        // mm, stabiliser chord
    {"Label40", "ewd-heights"},      // mm, stabiliser leading edge
    {"Label41", "ewd-heights"},      // mm, stabiliser trailing edge
    {"Label42", "ewd"},              // EWD=
    {"Label43", "ewd"},              // Grad
    {"Label44", "ewd-heights"},      // Modell auf ebene Platte stellen ...
    {"Label45", "ewd-heights"},      // ... die Abstände von der Platte zu den Flügeln messen.
    {"Label46", "ewd"},              // ( EWD = EinstellWinkelDifferenz )
    {"Edit1", "cells"},
    {"Edit2", "current"},
    {"Edit3", "capacity"},
    {"Edit4", "voltage"},
    {"Edit5", "power"},
    {"Button1", "calculate"},        // rechnen
    {"Edit6", "max-weight"},
    {"Edit7", "flight-time"},
    {"CheckBox1", "gearbox"},        // Getriebe J/N
    {"Button2", "calculate"},        // löschen
    {"Edit8", "span"},
    {"Edit9", "chord"},
    {"Edit10", "weight"},
    {"Edit11", "wing-area"},
    {"Edit12", "wing-loading"},
    {"Edit13", "thrust"},
    {"GroupBox3", "modes"},          // the bar above the thrust row
    {"CheckBox2", "class-spitze"},
    {"CheckBox3", "class-enorm"},
    {"CheckBox4", "class-stark"},
    {"CheckBox5", "class-sehr-gut"},
    {"CheckBox6", "class-gut"},
    {"CheckBox7", "class-mittel"},
    {"CheckBox8", "class-schwach"},
    {"Button3", "class-spitze"},
    {"Button4", "class-enorm"},
    {"Button5", "class-stark"},
    {"Button6", "class-sehr-gut"},
    {"Button7", "class-gut"},
    {"Button8", "class-mittel"},
    {"Button9", "class-schwach"},
    {"GroupBox4", "results"},        // the bars between the blocks
    {"Button10", "modes"},           // electric input
    {"Button11", "modes"},           // thrust input
    {"GroupBox1", "drive"},
    {"GroupBox2", "wing"},
    {"GroupBox5", "results"},
    {"Edit14", "ewd-chord"},
    {"Edit15", "ewd-heights"},
    {"Edit16", "ewd-heights"},
    {"Edit17", "ewd-chord"},
    {"Edit18", "ewd-heights"},
    {"Edit19", "ewd-heights"},
    {"Edit20", "ewd"},
}};

// The anchor F1 opens for the focused control, by its layout name; the top of
// the page when nothing (or nothing the window knows) has the focus.
[[nodiscard]] constexpr std::string_view anchorFor(std::string_view control) {
  const auto* found = std::find_if(kSections.begin(), kSections.end(),
                                   [control](const Section& s) { return s.control == control; });
  return found == kSections.end() ? kTopAnchor : found->anchor;
}

// A guide page and an anchor as one relative address, for a browser, a
// QTextBrowser or a page's location.
[[nodiscard]] inline std::string location(std::string_view guide, std::string_view anchor) {
  return std::string(guide) + "#" + std::string(anchor);
}

// Where a guide window scrolls for F1, so that the reader sees which
// section and which column the row belongs to: the row with its section's
// heading above it where both fit the window, else with the header row of
// its table, else the row at the top. All in pixels from the top of the
// page; a heading or header that is not there is negative.
struct RowPlace {
  int heading = -1;    // top of the section's heading
  int header = -1;     // top of the table's header row
  int rowTop = 0;      // the row itself
  int rowBottom = 0;
  int viewHeight = 0;  // what the window shows of the page at once
};

[[nodiscard]] constexpr int scrollTopFor(const RowPlace& p) {
  const auto fits = [&p](int top) { return top >= 0 && top <= p.rowTop && p.rowBottom - top <= p.viewHeight; };
  if (fits(p.heading)) return p.heading;
  if (fits(p.header)) return p.header;
  return p.rowTop;
}

namespace check {

// The table follows the layout row for row, so no control is left without a
// section and none is named twice.
constexpr bool followsLayout() {
  for (std::size_t i = 0; i < kSections.size(); ++i) {
    if (kSections[i].control != layout::kForm1[i].name || kSections[i].anchor.empty()) return false;
  }
  return true;
}
static_assert(followsLayout());

}  // namespace check
}  // namespace skarnel::help
