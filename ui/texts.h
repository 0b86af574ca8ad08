// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every word Skarnel shows or says, in one table: a row per text, a column
// per language. German is the window as designed and the default; English is
// written as modellers write it (static current, wing chord, stabiliser,
// decalage), not word for word. A third language is a new column.
//
// Two kinds of rows:
// - the captions of the window's 90 controls, one row per layout row, in
//   layout order, with the unit captions once more for the imperial units
//   (mm -> in, gr -> oz, dm -> ft, gr/dm -> oz/ft; the raised "2" stays);
// - every other text, by Id: window title, error messages, the words of the
//   captionless buttons, menus, the About box, the launcher and AppStream.
//
// All texts are UTF-8. A menu text marks its mnemonic with "&" before the
// letter ("&&" is a literal "&"), as Qt and Windows read it; the page takes
// the letter with mnemonic() and the words with withoutMnemonic().
//
// The German metric captions are the layout's own, byte for byte: the table
// is checked against form1_layout.h while compiling.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "form1_layout.h"

namespace skarnel {

enum class Language : std::uint8_t { German, English };
inline constexpr int kLanguageCount = 2;

// The units the form shows. The calculation itself always runs in the
// designed, metric units; imperial figures are converted at the form's edge.
enum class UnitSystem : std::uint8_t { Metric, Imperial };

}  // namespace skarnel

namespace skarnel::texts {

// The texts that are not a caption of the layout.
enum class Id : std::uint8_t {
  WindowTitle,
  // Messages of the error box, before its full stop. German says what the
  // window as designed says; English names the field and what to type.
  // %s: the field's text.
  ConvertError,
  // A figure with thousands separators. %1: the field's text, %2: the
  // figure without them.
  ThousandsSeparator,
  // A result beyond the numbers the window can show.
  OverflowError,
  // A field's figure beyond them. %1: the field's text.
  InputOverflow,
  // A message about one field. %1: the field's name, %2: the message.
  FieldError,
  UnknownError,
  // The program could not build its window and ends.
  StartError,
  // What a captionless button says to a screen reader, also its tool tip.
  // %1: the class's name, %2: its sink rate ("−9 m/s").
  ClassButton,
  ElectricModeButton,
  ThrustModeButton,
  // The menu bar.
  MenuView,
  MenuGerman,
  MenuEnglish,
  MenuMetric,
  MenuImperial,
  MenuHelp,
  MenuGuide,
  MenuAbout,
  // The About box. %1: the version. AboutSource's %1: the source's address.
  AboutTitle,
  AboutText,
  AboutSource,
  AboutGuide,
  // The guide's window (where a face shows it in a window of its own).
  GuideTitle,
  // F1 where the guide's page is not on the disk. %1: the page's path.
  GuideMissing,
  // The launcher (desktop entry) and the AppStream metadata.
  LauncherGenericName,
  LauncherComment,
  LauncherKeywords,
  AppStreamSummary,
  AppStreamIntro,
  AppStreamPower,
  AppStreamWeight,
  AppStreamWing,
  AppStreamDecalage,
  AppStreamNumbers,
  // The pack types, a radio group of the View menu.
  MenuNiCd,
  MenuLiPo,
  MenuLiFePO4,
  MenuLiIon,
  // The cell count's and the current's captions for a lithium pack (Label1's
  // and Label2's for NiCd/NiMH): its current is taken as typed, so without
  // a range.
  CellsLithium,
  CurrentLithium,
  // A lithium pack's cell count that cannot be read. %1: the field's text.
  CellCountError,
  // A lithium pack that cannot give the current.
  OverloadError,
  // The pack's figures that have no field in the window, as a message
  // names them.
  CellResistanceName,
  UsableShareName,
};
inline constexpr int kIdCount = static_cast<int>(Id::UsableShareName) + 1;

// Where the source of Skarnel is published; the About box names it.
inline constexpr std::string_view kSourceAddress = "https://github.com/skarnel/skarnel";

// The text of id in language.
[[nodiscard]] std::string_view text(Id id, Language language);

// The text of id with its placeholders filled: "%s" or "%1" by the first
// argument, "%2" by the second. An argument is put in as it stands.
//   (ConvertError, German, {"abc"}) -> "'abc' ist kein gültiger Gleitkommawert"
//   (ConvertError, English, {"abc"}) -> "'abc' is not a number"
//   (FieldError, English, {"Cells", "'abc' is not a number"}) -> "Cells: 'abc' is not a number"
[[nodiscard]] std::string format(Id id, Language language, std::span<const std::string_view> arguments);
[[nodiscard]] std::string format(Id id, Language language, std::string_view argument);

// The caption of a layout row in language and units: for German metric the
// layout's own caption, in UTF-8.
//   (Label16, English, Metric) -> "Wing chord"    (Label18, German, Imperial) -> "in"
[[nodiscard]] std::string_view caption(const layout::Control& row, Language language, UnitSystem units);

// The same under a pack type: a lithium pack's cell count is captioned with
// its range in series cells, its current without a range.
[[nodiscard]] std::string_view caption(const layout::Control& row, Language language, UnitSystem units,
                                       Chemistry chemistry);

// A field's name in a message: "Cells", "Leading edge (wing)"; empty for a
// field the calculation does not read.
[[nodiscard]] std::string_view fieldName(Edit e, Language language);

// The name of the input an error came from (ErrorSource::field): a field of
// the window, or one of the pack's figures below; empty where it has none.
inline constexpr int kCellResistanceSource = 101;
inline constexpr int kUsableShareSource = 102;
[[nodiscard]] std::string_view sourceName(int source, Language language);

// The About box's text: program, version, licence and, when the build knows
// it, the address of the source.
[[nodiscard]] std::string aboutText(Language language, std::string_view version,
                                    std::string_view sourceAddress);

// A menu text without its mnemonic mark: "&Ansicht" -> "Ansicht",
// "Q&&A" -> "Q&A". The mnemonic letter, or 0: "&Ansicht" -> 'A' (UTF-8: the
// first byte of a multi-byte letter is not a letter, so such a mark gives 0).
[[nodiscard]] std::string withoutMnemonic(std::string_view menuText);
[[nodiscard]] char mnemonic(std::string_view menuText);

// The language of the window from the user's preferred UI languages, most
// preferred first, as BCP 47 ("en-GB") or POSIX ("en_GB.UTF-8") tags: English
// when the first one (empty ones skipped) is English, German otherwise,
// the C and POSIX locales and every other language included.
//   {"en-US", "de"} -> English   {"de-DE", "en"} -> German   {"C"} -> German
//   {} -> German                 {"EN_gb.UTF-8@euro"} -> English
[[nodiscard]] Language languageFromPreferred(std::span<const std::string_view> tags);
[[nodiscard]] Language languageFromPreferred(std::span<const std::string> tags);

// A language's BCP 47 tag, for the page's lang attribute: "de", "en".
[[nodiscard]] std::string_view languageTag(Language language);

}  // namespace skarnel::texts
