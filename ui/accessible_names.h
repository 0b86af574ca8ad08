// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader says for Form1's controls, the same on every face. The
// window sets out a field's caption and unit as separate labels beside it, and
// gives the class and mode buttons no caption at all, since their place says
// what they do. A screen reader meets one control at a time and sees none of
// that, so the controls carry those words themselves. All texts are UTF-8 and
// come from the captions of the window in the language and units it shows
// (texts.h), so they follow any change of them; without a language and units,
// the German metric window as designed.

#include <array>
#include <string>

#include "form.h"
#include "form1_layout.h"
#include "texts.h"

namespace skarnel::names {

// The name of an edit field: its caption and its unit as the window shows
// them beside it, an EWD field also its column, a result field the heading of
// the results before them.
//   Edit2  -> "Standstrom (3 - 50), A"
//   Edit11 -> "Ergebnis: Tragflächeninhalt, dm²"
//   Edit17 -> "Flächentiefe, Höhenleitwerk, mm"
[[nodiscard]] std::string field(Edit e, Language language = Language::German,
                                UnitSystem units = UnitSystem::Metric, Chemistry chemistry = Chemistry::NiCdNiMH);

// The name of an edit field where its group is named already (a page that
// sets the results in a group named by their heading): field() without the
// heading, the same for an input field. It is also what a result is
// captioned with where the window's captions stand apart.
//   Edit11 -> "Tragflächeninhalt, dm²"
//   Edit2  -> "Standstrom (3 - 50), A"
[[nodiscard]] std::string fieldInGroup(Edit e, Language language = Language::German,
                                       UnitSystem units = UnitSystem::Metric,
                                       Chemistry chemistry = Chemistry::NiCdNiMH);

// More words for a field, read after its name: the measuring advice for the
// EWD heights, the meaning of "EWD" for its result; empty for the others.
[[nodiscard]] std::string fieldDescription(Edit e, Language language = Language::German);

// The labels beside a field that name it: its caption, its unit and the
// raised "2" of a square unit, each or null.
struct FieldLabels {
  std::array<const layout::Control*, 3> labels{};
};
[[nodiscard]] FieldLabels labelsOf(Edit e);

// Whether label is e's label for a screen reader (label-for / labelled-by).
// A label belongs to one field: a caption before both EWD columns to the
// field next to it, the wing's.
[[nodiscard]] bool isLabelOf(const layout::Control& label, Edit e);

// The name of a button without a caption, also its tooltip: a class button
// says which class it selects, in the words of the class box beneath it; a
// mode button what it asks for. Empty for "rechnen" and "löschen", which are
// read by their captions.
//   Button6  -> "Steigklasse „sehr gut“ (−9 m/s) wählen"
//   Button11 -> "Standschub eingeben"
[[nodiscard]] std::string button(Button b, Language language = Language::German);

// The name of a class box, its class and rate: "sehr gut, −9 m/s", with a
// true minus sign, so that it is read as "minus"; empty for the gearbox box,
// which is read by its caption.
[[nodiscard]] std::string classBox(CheckBox b, Language language = Language::German);

// A label read as the parts its caption shows: where runs of blanks set the
// parts over the blocks beneath them (the two bold headings), the parts with
// a pause between them, "Tragfläche, Höhenleitwerk"; any other caption as it
// stands.
[[nodiscard]] std::string label(const layout::Control& caption, Language language = Language::German,
                                UnitSystem units = UnitSystem::Metric);

// All a face gives one control of the layout for screen readers and as tool
// tip, in language and units: the name (empty: the control is read by its
// caption as it stands, or, for a separator, has no name), the description
// and the tool tip (empty: none).
//   Edit11, English, Imperial -> {"Results: Wing area, ft²", "", ""}
//   Button6, German           -> {"Steigklasse „sehr gut“ (−9 m/s) wählen", "", the same}
//   Label35, German           -> {"Tragfläche, Höhenleitwerk", "", ""}
//   Label1, German            -> {"", "", ""}
struct ControlWords {
  std::string name;
  std::string description;
  std::string toolTip;
};
// Under a lithium pack the cell count is named by its caption for lithium.
[[nodiscard]] ControlWords wordsFor(const layout::Control& row, Language language = Language::German,
                                    UnitSystem units = UnitSystem::Metric, Chemistry chemistry = Chemistry::NiCdNiMH);

// Every group box of the window is read as a separator without a name: a
// narrow framed bar between its blocks (the caption "GroupBox1" that its
// width hides is never read). The window is read as a frame named by its
// caption.

}  // namespace skarnel::names
