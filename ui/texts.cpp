// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>

namespace skarnel::texts {
namespace {

// A caption in both languages; a unit caption once more for the imperial
// units (empty: the same as metric).
struct Caption {
  std::string_view control;
  std::string_view de;
  std::string_view en;
  std::string_view deImperial = {};
  std::string_view enImperial = {};
};

// The blanks in the headings and class captions set their parts over the
// blocks and columns beneath them, as the German ones do; the English words
// are shorter or longer, so their runs of blanks differ.
constexpr std::array<Caption, layout::kForm1.size()> kCaptions{{
    {"Label1", "Anzahl Zellen (6 - 12)", "Cells (6 - 12)"},
    {"Label2", "Standstrom (3 - 50)", "Static current (3 - 50)"},
    {"Label3", "Spannung unter Last", "Voltage under load"},
    {"Label4", "Eingangsleistung", "Input power"},
    {"Label5", "Modellgewicht bis ", "Max. model weight"},
    {"Label6", "gr", "g", "oz", "oz"},
    {"Label7", "A", "A"},
    {"Label8", "Volt", "V"},
    {"Label9", "Watt", "W"},
    {"Label10", "Leistung / Flugdauer                           Flächeninhalt / Flächenbelastung         EWD-Berechnung",
     "Power / flight time                             Wing area / wing loading                      Decalage (EWD)"},
    {"Label11", "Flugdauer ca.", "Flight time approx."},
    {"Label12", "Akkukapazität", "Battery capacity"},
    {"Label13", "mAh", "mAh"},
    {"Label14", "Min.", "min"},
    {"Label15", "Spannweite", "Wingspan"},
    {"Label16", "Tragflächentiefe", "Wing chord"},
    {"Label17", "Tragflächeninhalt", "Wing area"},
    {"Label18", "mm", "mm", "in", "in"},
    {"Label19", "mm", "mm", "in", "in"},
    {"Label20", "dm", "dm", "ft", "ft"},
    {"Label21", "2", "2"},
    {"Label22", "Modellgewicht", "Model weight"},
    {"Label23", "gr", "g", "oz", "oz"},
    {"Label24", "Tragflächenbelastung", "Wing loading"},
    {"Label25", "gr/dm", "g/dm", "oz/ft", "oz/ft"},
    {"Label26", "2", "2"},
    {"Label27", "Standschub", "Static thrust"},
    {"Label28", "gr", "g", "oz", "oz"},
    {"Label29", "Flächentiefe", "Chord"},
    {"Label30", "Steigleistung /-geschwindigkeit ca.", "Climb rate approx."},
    {"Label31", "Eingabe:", "Input:"},
    {"Label32", "Ergebnis:", "Results:"},
    {"Label33", "Höhe Nasenleiste", "Leading edge"},
    {"Label34", "Höhe Endleiste", "Trailing edge"},
    {"Label35", "Tragfläche        Höhenleitwerk", "Wing                  Stabiliser"},
    {"Label36", "mm", "mm", "in", "in"},
    {"Label37", "mm", "mm", "in", "in"},
    {"Label38", "mm", "mm", "in", "in"},
    {"Label39", "mm", "mm", "in", "in"},
    {"Label40", "mm", "mm", "in", "in"},
    {"Label41", "mm", "mm", "in", "in"},
    {"Label42", "EWD=", "EWD="},
    {"Label43", "Grad", "°"},
    {"Label44", "Modell auf ebene Platte stellen und nahe am Rumpf", "Set the model on a flat board; near the fuselage,"},
    {"Label45", "die Abstände von der Platte zu den Flügeln messen.", "measure the heights of the edges above the board."},
    {"Label46", "( EWD = EinstellWinkelDifferenz )", "( EWD = decalage angle )"},
    {"Edit1", "", ""},
    {"Edit2", "", ""},
    {"Edit3", "", ""},
    {"Edit4", "", ""},
    {"Edit5", "", ""},
    {"Button1", "rechnen", "Calculate"},
    {"Edit6", "", ""},
    {"Edit7", "", ""},
    {"CheckBox1", "Getriebe J/N", "Gearbox"},
    {"Button2", "löschen", "Clear"},
    {"Edit8", "", ""},
    {"Edit9", "", ""},
    {"Edit10", "", ""},
    {"Edit11", "", ""},
    {"Edit12", "", ""},
    {"Edit13", "", ""},
    {"GroupBox3", "", ""},
    {"CheckBox2", "spitze            -22 m/s", "extreme        -22 m/s"},
    {"CheckBox3", "enorm           -16 m/s", "very strong   -16 m/s"},
    {"CheckBox4", "stark             -13 m/s", "strong           -13 m/s"},
    {"CheckBox5", "sehr gut        -  9 m/s", "very good      -  9 m/s"},
    {"CheckBox6", "gut                -  6 m/s", "good              -  6 m/s"},
    {"CheckBox7", "mittel             -  4 m/s", "moderate      -  4 m/s"},
    {"CheckBox8", "schwach       -  3 m/s", "weak             -  3 m/s"},
    {"Button3", "", ""},
    {"Button4", "", ""},
    {"Button5", "", ""},
    {"Button6", "", ""},
    {"Button7", "", ""},
    {"Button8", "", ""},
    {"Button9", "", ""},
    // The separators' caption is hidden by their width and never read.
    {"GroupBox4", "GroupBox1", "GroupBox1"},
    {"Button10", "", ""},
    {"Button11", "", ""},
    {"GroupBox1", "GroupBox1", "GroupBox1"},
    {"GroupBox2", "GroupBox1", "GroupBox1"},
    {"GroupBox5", "GroupBox1", "GroupBox1"},
    {"Edit14", "", ""},
    {"Edit15", "", ""},
    {"Edit16", "", ""},
    {"Edit17", "", ""},
    {"Edit18", "", ""},
    {"Edit19", "", ""},
    {"Edit20", "", ""},
}};

struct Row {
  Id id;
  std::string_view de;
  std::string_view en;
};

constexpr std::array<Row, kIdCount> kTexts{{
    {Id::WindowTitle, "Skarnel", "Skarnel"},
    {Id::ConvertError, "'%s' ist kein gültiger Gleitkommawert", "'%s' is not a number"},
    {Id::ThousandsSeparator, "'%1' ist kein gültiger Gleitkommawert", "write %2 without a thousands separator"},
    {Id::OverflowError, "Gleitkommaüberlauf", "A result is too large to be shown"},
    {Id::InputOverflow, "Gleitkommaüberlauf", "'%1' is too large"},
    {Id::FieldError, "%2", "%1: %2"},
    {Id::UnknownError, "Unbekannter Fehler", "Unknown error"},
    {Id::StartError, "Skarnel konnte sein Fenster nicht anlegen und wird beendet.",
     "Skarnel could not create its window and will close."},
    {Id::ClassButton, "Steigklasse „%1“ (%2) wählen", "Select climb class “%1” (%2)"},
    {Id::ElectricModeButton, "Elektroantrieb: Zellen, Strom und Kapazität eingeben",
     "Electric drive: enter cells, current and capacity"},
    {Id::ThrustModeButton, "Standschub eingeben", "Enter static thrust"},
    {Id::MenuView, "&Ansicht", "&View"},
    {Id::MenuGerman, "&Deutsch", "&Deutsch"},
    {Id::MenuEnglish, "&English", "&English"},
    {Id::MenuMetric, "&metrisch (mm, g, dm²)", "&metric (mm, g, dm²)"},
    {Id::MenuImperial, "&imperial (in, oz, ft²)", "&imperial (in, oz, ft²)"},
    {Id::MenuHelp, "&Hilfe", "&Help"},
    {Id::MenuGuide, "&Anleitung", "&Guide"},
    {Id::MenuAbout, "Ü&ber Skarnel", "&About Skarnel"},
    {Id::AboutTitle, "Über Skarnel", "About Skarnel"},
    {Id::AboutText,
     "Skarnel %1\n"
     "Rechner für Elektro-Flugmodelle\n"
     "\n"
     "Copyright © The Skarnel developers\n"
     "Lizenz: GNU GPL, Version 3 oder später (GPL-3.0-or-later).\n"
     "Skarnel ist freie Software: Sie dürfen sie ändern und weitergeben.\n"
     "Es gibt KEINE GARANTIE, soweit das Gesetz es zulässt.",
     "Skarnel %1\n"
     "Calculator for electric RC model aircraft\n"
     "\n"
     "Copyright © The Skarnel developers\n"
     "Licence: GNU GPL, version 3 or later (GPL-3.0-or-later).\n"
     "Skarnel is free software: you are free to change and redistribute it.\n"
     "There is NO WARRANTY, to the extent permitted by law."},
    {Id::AboutSource, "Quelltext: %1", "Source code: %1"},
    {Id::AboutGuide, "Anleitung öffnen (F1)", "Open the guide (F1)"},
    {Id::GuideTitle, "Skarnel – Anleitung", "Skarnel – Guide"},
    {Id::GuideMissing, "Die Anleitung ist nicht installiert: %1 fehlt.",
     "The guide is not installed: %1 is missing."},
    {Id::LauncherGenericName, "Rechner für Elektro-Flugmodelle", "Electric Model Aircraft Calculator"},
    {Id::LauncherComment,
     "Eingangsleistung, Flugdauer, Modellgewicht, Flächenbelastung und EWD von Elektro-Flugmodellen berechnen",
     "Work out input power, flight time, model weight, wing loading and decalage (EWD) of electric RC model "
     "aircraft"},
    {Id::LauncherKeywords,
     "Modellflug;Flugmodell;Elektroflug;Motor;Akku;Flugdauer;Steigleistung;Standschub;Flächenbelastung;"
     "Einstellwinkeldifferenz;EWD;",
     "RC;model;aircraft;plane;electric;motor;battery;flight time;climb;thrust;wing loading;decalage;EWD;"},
    {Id::AppStreamSummary, "Rechner für Elektro-Flugmodelle", "Calculator for electric RC model aircraft"},
    {Id::AppStreamIntro,
     "Skarnel hilft beim Bau von Elektro-Flugmodellen, den Antrieb auszulegen und das Modell vor dem Erstflug zu "
     "prüfen. Man trägt die Werte in die beschrifteten Felder ein, wählt eine von sieben Steigklassen und drückt "
     "auf „rechnen“. Skarnel berechnet:",
     "Skarnel helps builders of electric radio-controlled model aircraft size their drive and check their model "
     "before the first flight. Type the figures into the labelled fields, pick one of seven climb classes and "
     "press the calculate button. It works out:"},
    {Id::AppStreamPower,
     "die Spannung unter Last, die Eingangsleistung und die ungefähre Flugdauer aus Zellenzahl, Standstrom und "
     "Akkukapazität;",
     "the voltage under load, the input power and the approximate flight time, from the number of cells, the "
     "static current and the battery capacity;"},
    {Id::AppStreamWeight,
     "das größte Modellgewicht, mit dem die gewählte Steigklasse noch erreicht wird, aus der Eingangsleistung "
     "(mit oder ohne Getriebe) oder aus dem gemessenen Standschub;",
     "the largest model weight that still reaches the chosen climb class, from the input power (with or without "
     "gearbox) or from the measured static thrust;"},
    {Id::AppStreamWing,
     "den Tragflächeninhalt und die Tragflächenbelastung aus Spannweite, Tragflächentiefe und Modellgewicht;",
     "the wing area and the wing loading, from wing span, wing chord and model weight;"},
    {Id::AppStreamDecalage,
     "die Einstellwinkeldifferenz (EWD) zwischen Tragfläche und Höhenleitwerk aus den Höhen von Nasen- und "
     "Endleiste, gemessen am Modell auf einer ebenen Platte.",
     "the decalage angle (EWD) between wing and horizontal stabiliser, from the heights of leading and trailing "
     "edges measured with the model standing on a flat plate."},
    {Id::AppStreamNumbers,
     "Das Fenster spricht Deutsch oder Englisch und misst metrisch (mm, g, dm²) oder imperial (in, oz, ft²); "
     "Zahlen werden mit dem Dezimaltrennzeichen der Ländereinstellung gelesen und geschrieben. F1 öffnet die "
     "Anleitung beim Abschnitt des Felds, in dem man gerade ist. Skarnel merkt sich nur Sprache, Einheiten und "
     "Akkutyp.",
     "The window speaks German or English and measures in metric (mm, g, dm²) or imperial (in, oz, ft²) units; "
     "numbers are read and written with the decimal separator of your locale. F1 opens the guide at the section "
     "of the field you are in. Skarnel remembers only the language, the units and the pack type."},
    {Id::MenuNiCd, "&NiCd/NiMH-Akku", "&NiCd/NiMH pack"},
    {Id::MenuLiPo, "&LiPo-Akku", "&LiPo pack"},
    {Id::MenuLiFePO4, "Li&FePO4-Akku", "Li&FePO4 pack"},
    {Id::MenuLiIon, "Li-I&onen-Akku", "Li-i&on pack"},
    {Id::CellsLithium, "Zellen (1 - 12 S)", "Cells (1 - 12 S)"},
    {Id::CurrentLithium, "Standstrom", "Static current"},
    {Id::CellCountError, "'%1' ist keine Zellenzahl: 1 bis 12 Zellen in Reihe (S), z. B. 3S oder 3S2P",
     "'%1' is not a cell count: type 1 to 12 cells in series (S), e.g. 3S or 3S2P"},
    {Id::OverloadError,
     "Bei diesem Strom sänke die Zellspannung auf 0 V oder darunter: Strom und Zellwiderstand prüfen",
     "At this current the cells would sag to 0 V or below: check the current and the cell resistance"},
    {Id::CellResistanceName, "Zellwiderstand", "Cell resistance"},
    {Id::UsableShareName, "Nutzbarer Anteil", "Usable share"},
}};

// The fields a calculation reads, as a message names them: the caption
// without its range, an EWD field with its column.
struct FieldName {
  Edit field;
  // cppcheck-suppress unusedStructMember ; read by fieldName() through the row found
  std::string_view de;
  // cppcheck-suppress unusedStructMember ; read by fieldName() through the row found
  std::string_view en;
};
constexpr std::array<FieldName, 14> kFieldNames{{
    {Edit::Edit1, "Anzahl Zellen", "Cells"},
    {Edit::Edit2, "Standstrom", "Static current"},
    {Edit::Edit3, "Akkukapazität", "Battery capacity"},
    {Edit::Edit8, "Spannweite", "Wingspan"},
    {Edit::Edit9, "Tragflächentiefe", "Wing chord"},
    {Edit::Edit10, "Modellgewicht", "Model weight"},
    {Edit::Edit13, "Standschub", "Static thrust"},
    {Edit::Edit14, "Flächentiefe (Tragfläche)", "Chord (wing)"},
    {Edit::Edit15, "Höhe Nasenleiste (Tragfläche)", "Leading edge (wing)"},
    {Edit::Edit16, "Höhe Endleiste (Tragfläche)", "Trailing edge (wing)"},
    {Edit::Edit17, "Flächentiefe (Höhenleitwerk)", "Chord (stabiliser)"},
    {Edit::Edit18, "Höhe Nasenleiste (Höhenleitwerk)", "Leading edge (stabiliser)"},
    {Edit::Edit19, "Höhe Endleiste (Höhenleitwerk)", "Trailing edge (stabiliser)"},
    {Edit::Edit20, "EWD", "EWD"},
}};

// The layout's captions are UTF-16, the table's UTF-8: equal when every
// character is.
constexpr bool sameText(std::string_view utf8, std::u16string_view utf16) {
  std::size_t j = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t c = 0;
    std::size_t length = 1;
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      c = lead & 0x1FU, length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
      c = lead & 0x0FU, length = 3;
    } else {
      c = lead & 0x07U, length = 4;
    }
    if (i + length > utf8.size()) return false;
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3FU);
    i += length;
    if (c >= 0x10000) {
      const char32_t high = 0xD800 + ((c - 0x10000) >> 10);
      const char32_t low = 0xDC00 + ((c - 0x10000) & 0x3FF);
      if (j + 1 >= utf16.size() || utf16[j] != high || utf16[j + 1] != low) return false;
      j += 2;
    } else {
      if (j >= utf16.size() || utf16[j] != c) return false;
      ++j;
    }
  }
  return j == utf16.size();
}

// Each caption row is its layout row, in layout order, German metric as
// designed; every language has a caption where German has one; the imperial
// columns are given for both languages or for neither.
constexpr bool captionsMatchLayout() {
  for (std::size_t i = 0; i < kCaptions.size(); ++i) {
    const Caption& c = kCaptions[i];
    if (c.control != layout::kForm1[i].name || !sameText(c.de, layout::kForm1[i].caption)) return false;
    if (!c.de.empty() && c.en.empty()) return false;
    if (c.deImperial.empty() != c.enImperial.empty()) return false;
  }
  return true;
}
static_assert(captionsMatchLayout());

constexpr bool textsInIdOrder() {
  for (std::size_t i = 0; i < kTexts.size(); ++i) {
    if (static_cast<std::size_t>(kTexts[i].id) != i || kTexts[i].de.empty() || kTexts[i].en.empty()) return false;
  }
  return true;
}
static_assert(textsInIdOrder());

std::size_t rowIndex(const layout::Control& row) {
  if (&row >= layout::kForm1.data() && &row < layout::kForm1.data() + layout::kForm1.size()) {
    return static_cast<std::size_t>(&row - layout::kForm1.data());
  }
  // A copy of a row: found by its name.
  const auto* found = std::find_if(layout::kForm1.begin(), layout::kForm1.end(),
                                   [&row](const layout::Control& c) { return c.name == row.name; });
  if (found == layout::kForm1.end()) throw std::invalid_argument("no such control in the layout");
  return static_cast<std::size_t>(found - layout::kForm1.begin());
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The primary language subtag of a BCP 47 or POSIX tag, lower case:
// "en-GB" -> "en", "de_DE.UTF-8@euro" -> "de", "C" -> "c".
std::string primaryLanguage(std::string_view tag) {
  std::string out;
  for (const char c : tag) {
    if (c == '-' || c == '_' || c == '.' || c == '@') break;
    out += lower(c);
  }
  return out;
}

template <typename Tags>
Language fromPreferred(const Tags& tags) {
  for (const auto& tag : tags) {
    const std::string primary = primaryLanguage(tag);
    if (primary.empty()) continue;
    return primary == "en" ? Language::English : Language::German;
  }
  return Language::German;
}

}  // namespace

std::string_view text(Id id, Language language) {
  const Row& row = kTexts[static_cast<std::size_t>(id)];
  return language == Language::English ? row.en : row.de;
}

std::string format(Id id, Language language, std::span<const std::string_view> arguments) {
  const std::string_view pattern = text(id, language);
  std::string out;
  out.reserve(pattern.size() + 32);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      const char what = pattern[i + 1];
      const std::size_t argument = what == 's' || what == '1' ? 0 : what == '2' ? 1 : arguments.size();
      if (argument < arguments.size()) {
        out += arguments[argument];
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

std::string format(Id id, Language language, std::string_view argument) {
  const std::array<std::string_view, 1> arguments{argument};
  return format(id, language, arguments);
}

std::string_view caption(const layout::Control& row, Language language, UnitSystem units) {
  const Caption& c = kCaptions[rowIndex(row)];
  const bool english = language == Language::English;
  if (units == UnitSystem::Imperial && !c.deImperial.empty()) return english ? c.enImperial : c.deImperial;
  return english ? c.en : c.de;
}

std::string_view caption(const layout::Control& row, Language language, UnitSystem units, Chemistry chemistry) {
  if (isLithium(chemistry) && row.name == "Label1") return text(Id::CellsLithium, language);
  if (isLithium(chemistry) && row.name == "Label2") return text(Id::CurrentLithium, language);
  return caption(row, language, units);
}

std::string_view sourceName(int source, Language language) {
  if (source == kCellResistanceSource) return text(Id::CellResistanceName, language);
  if (source == kUsableShareSource) return text(Id::UsableShareName, language);
  if (source < 1 || source > kEditCount) return {};
  return fieldName(editAt(source - 1), language);
}

std::string_view fieldName(Edit e, Language language) {
  const auto* found =
      std::find_if(kFieldNames.begin(), kFieldNames.end(), [e](const FieldName& f) { return f.field == e; });
  if (found == kFieldNames.end()) return {};
  return language == Language::English ? found->en : found->de;
}

std::string aboutText(Language language, std::string_view version, std::string_view sourceAddress) {
  std::string out = format(Id::AboutText, language, version);
  if (!sourceAddress.empty()) out += "\n\n" + format(Id::AboutSource, language, sourceAddress);
  return out;
}

std::string withoutMnemonic(std::string_view menuText) {
  std::string out;
  for (std::size_t i = 0; i < menuText.size(); ++i) {
    if (menuText[i] == '&' && i + 1 < menuText.size()) ++i;
    out += menuText[i];
  }
  return out;
}

char mnemonic(std::string_view menuText) {
  for (std::size_t i = 0; i + 1 < menuText.size(); ++i) {
    if (menuText[i] != '&') continue;
    if (menuText[i + 1] == '&') {
      ++i;
      continue;
    }
    const auto c = static_cast<unsigned char>(menuText[i + 1]);
    return c < 0x80 ? static_cast<char>(c) : '\0';
  }
  return '\0';
}

Language languageFromPreferred(std::span<const std::string_view> tags) { return fromPreferred(tags); }
Language languageFromPreferred(std::span<const std::string> tags) { return fromPreferred(tags); }

std::string_view languageTag(Language language) { return language == Language::English ? "en" : "de"; }

}  // namespace skarnel::texts
