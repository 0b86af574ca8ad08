// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The words every face gives a screen reader. Under Wine the Windows window's
// names can be set but not read back, and the page takes them into its
// markup: this is where the words themselves are pinned, from what a user of
// a screen reader needs to hear beside each control.
#include <gtest/gtest.h>

#include <string>

#include "accessible_names.h"
#include "form1_layout.h"
#include "help_sections.h"

namespace skarnel {
namespace {

struct FieldCase {
  int field;
  const char* name;
  bool advice;  // the measuring advice as description
};

constexpr const char* kAdvice =
    "Modell auf ebene Platte stellen und nahe am Rumpf die Abstände von der Platte zu den Flügeln messen.";

TEST(AccessibleNames, EveryFieldByCaptionUnitColumnAndRole) {
  const FieldCase cases[] = {
      {1, "Anzahl Zellen (6 - 12)", false},
      {2, "Standstrom (3 - 50), A", false},
      {3, "Akkukapazität, mAh", false},
      {4, "Ergebnis: Spannung unter Last, Volt", false},
      {5, "Ergebnis: Eingangsleistung, Watt", false},
      {6, "Ergebnis: Modellgewicht bis, gr", false},
      {7, "Ergebnis: Flugdauer ca., Min.", false},
      {8, "Spannweite, mm", false},
      {9, "Tragflächentiefe, mm", false},
      {10, "Modellgewicht, gr", false},
      {11, "Ergebnis: Tragflächeninhalt, dm²", false},
      {12, "Ergebnis: Tragflächenbelastung, gr/dm²", false},
      {13, "Standschub, gr", false},
      {14, "Flächentiefe, Tragfläche, mm", false},
      {15, "Höhe Nasenleiste, Tragfläche, mm", true},
      {16, "Höhe Endleiste, Tragfläche, mm", true},
      {17, "Flächentiefe, Höhenleitwerk, mm", false},
      {18, "Höhe Nasenleiste, Höhenleitwerk, mm", true},
      {19, "Höhe Endleiste, Höhenleitwerk, mm", true},
      {20, "Ergebnis: EWD, Grad", false},
  };
  for (const FieldCase& c : cases) {
    const Edit e = editAt(c.field - 1);
    SCOPED_TRACE("Edit" + std::to_string(c.field));
    EXPECT_EQ(names::field(e), c.name);
    const std::string expected = c.advice ? kAdvice : c.field == 20 ? "( EWD = EinstellWinkelDifferenz )" : "";
    EXPECT_EQ(names::fieldDescription(e), expected);
  }
}

// Where the results stand in a group named by their heading, a result is
// named by its caption and unit alone; an input is named as anywhere else.
TEST(AccessibleNames, FieldInGroupLeavesTheHeadingToTheGroup) {
  struct Case {
    Edit field;
    Language language;
    UnitSystem units;
    const char* name;
  };
  const Case cases[] = {
      {Edit::Edit4, Language::German, UnitSystem::Metric, "Spannung unter Last, Volt"},
      {Edit::Edit11, Language::German, UnitSystem::Metric, "Tragflächeninhalt, dm²"},
      {Edit::Edit11, Language::English, UnitSystem::Imperial, "Wing area, ft²"},
      {Edit::Edit4, Language::English, UnitSystem::Metric, "Voltage under load, V"},
      {Edit::Edit20, Language::German, UnitSystem::Metric, "EWD, Grad"},
      {Edit::Edit2, Language::German, UnitSystem::Metric, "Standstrom (3 - 50), A"},
      {Edit::Edit17, Language::German, UnitSystem::Metric, "Flächentiefe, Höhenleitwerk, mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(names::fieldInGroup(c.field, c.language, c.units), c.name);
  }
}

TEST(AccessibleNames, CaptionlessButtonsSayWhatTheyDo) {
  const std::pair<Button, const char*> cases[] = {
      {Button::Button1, ""},  // "rechnen": read by its caption
      {Button::Button2, ""},  // "löschen"
      {Button::Button3, "Steigklasse „spitze“ (−22 m/s) wählen"},
      {Button::Button4, "Steigklasse „enorm“ (−16 m/s) wählen"},
      {Button::Button5, "Steigklasse „stark“ (−13 m/s) wählen"},
      {Button::Button6, "Steigklasse „sehr gut“ (−9 m/s) wählen"},
      {Button::Button7, "Steigklasse „gut“ (−6 m/s) wählen"},
      {Button::Button8, "Steigklasse „mittel“ (−4 m/s) wählen"},
      {Button::Button9, "Steigklasse „schwach“ (−3 m/s) wählen"},
      {Button::Button10, "Elektroantrieb: Zellen, Strom und Kapazität eingeben"},
      {Button::Button11, "Standschub eingeben"},
  };
  for (const auto& [button, says] : cases) EXPECT_EQ(names::button(button), says) << index(button) + 1;
}

TEST(AccessibleNames, ClassBoxesReadAsClassAndRate) {
  const char* expected[] = {"",          "spitze, −22 m/s", "enorm, −16 m/s", "stark, −13 m/s",
                            "sehr gut, −9 m/s", "gut, −6 m/s", "mittel, −4 m/s", "schwach, −3 m/s"};
  for (int i = 0; i < kCheckBoxCount; ++i) EXPECT_EQ(names::classBox(checkBoxAt(i)), expected[i]) << i + 1;
}

TEST(AccessibleNames, LabelsSetOutWithBlanksReadInParts) {
  const std::pair<const char*, const char*> cases[] = {
      {"Label10", "Leistung / Flugdauer, Flächeninhalt / Flächenbelastung, EWD-Berechnung"},
      {"Label35", "Tragfläche, Höhenleitwerk"},
      {"Label5", "Modellgewicht bis"},  // the trailing blank is not read
      {"Label42", "EWD="},
      {"Label1", "Anzahl Zellen (6 - 12)"},  // single blanks stay
      {"Label46", "( EWD = EinstellWinkelDifferenz )"},
  };
  for (const auto& [name, said] : cases) EXPECT_EQ(names::label(layout::row(name)), said) << name;
}

// A caption or unit labels one field only: a caption before both EWD
// columns is the wing's, the stabiliser's field is named by it all the same.
TEST(AccessibleNames, EachLabelBelongsToOneField) {
  const layout::Control& chord = layout::row("Label29");
  EXPECT_TRUE(names::isLabelOf(chord, Edit::Edit14));
  EXPECT_FALSE(names::isLabelOf(chord, Edit::Edit17));
  EXPECT_EQ(names::labelsOf(Edit::Edit17).labels[0], &chord);
  // dm and the raised 2 both label the wing area.
  const names::FieldLabels area = names::labelsOf(Edit::Edit11);
  EXPECT_EQ(area.labels[1], &layout::row("Label20"));
  EXPECT_EQ(area.labels[2], &layout::row("Label21"));
  // The cells' range is in its caption; it has no unit label.
  EXPECT_EQ(names::labelsOf(Edit::Edit1).labels[1], nullptr);
}

// F1 on a field opens the same section as F1 on its caption, its unit or its
// raised "2": a field mapped to another field's section shows up here.
TEST(HelpSections, EveryFieldOpensTheSectionOfItsLabels) {
  for (int i = 0; i < kEditCount; ++i) {
    const std::string_view field = layout::row(editAt(i)).name;
    for (const layout::Control* label : names::labelsOf(editAt(i)).labels) {
      if (label == nullptr) continue;
      EXPECT_EQ(help::anchorFor(label->name), help::anchorFor(field)) << label->name << " of " << field;
    }
  }
  // And none opens just the page's top.
  for (const layout::Control& row : layout::kForm1) {
    if (row.kind == layout::TEdit) {
      EXPECT_NE(help::anchorFor(row.name), help::kTopAnchor) << row.name;
    }
  }
}

}  // namespace
}  // namespace skarnel
