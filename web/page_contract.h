// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's HTML, its script and its WebAssembly module must agree on,
// said once: the ids, classes and data- attributes the generator writes and
// the script looks for, how the script treats each row of the layout, and
// the keys of the change lists the module hands over. The generator writes
// the HTML with these names and the script's copy of them (generate_page
// contract, put before page.js by scripts/build-web.sh); the module writes
// its change lists with them. Nothing here is a rule of the calculator.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "form.h"
#include "form1_layout.h"
#include "form_actions.h"

namespace skarnel::web {

// Elements of the page outside the layout's rows, by id.
namespace id {
inline constexpr std::string_view kForm = "Form1";
inline constexpr std::string_view kBar = "bar";
inline constexpr std::string_view kManifest = "manifest";
inline constexpr std::string_view kAnnouncement = "announcement";
inline constexpr std::string_view kErrorBox = "errorBox";
inline constexpr std::string_view kErrorMessage = "errorMessage";
inline constexpr std::string_view kErrorOk = "errorOk";
inline constexpr std::string_view kAboutBox = "aboutBox";
inline constexpr std::string_view kAboutGuide = "aboutGuide";
inline constexpr std::string_view kAboutOk = "aboutOk";
inline constexpr std::string_view kOpenGuide = "openGuide";
inline constexpr std::string_view kOpenAbout = "openAbout";
}  // namespace id

// What follows a row's id in the id of an element of its own: a box's
// caption, a field's description and the box a field stands in.
namespace suffix {
inline constexpr std::string_view kCaption = "-caption";
inline constexpr std::string_view kDescription = "-description";
inline constexpr std::string_view kFieldBox = "-box";
}  // namespace suffix

// Classes the script reads or sets.
namespace cls {
// A field's text drawn smaller or rounded over it.
inline constexpr std::string_view kFitted = "fitted";
// The caption of the selected class.
inline constexpr std::string_view kSelected = "selected";
// A class button whose box is ticked.
inline constexpr std::string_view kTicked = "ticked";
// The span over a field that shows its fitted text.
inline constexpr std::string_view kShown = "shown";
// The caption inside a mode button.
inline constexpr std::string_view kCaption = "caption";
// A field's caption on a phone.
inline constexpr std::string_view kPhone = "phone";
// A block of the form, whose legend is a part of the headings' caption.
inline constexpr std::string_view kSection = "section";
}  // namespace cls

// data- attributes, as the script's dataset names them (data-heading-row is
// dataset.headingRow).
namespace data {
// The wide screen's tab order of a control.
inline constexpr std::string_view kTab = "tab";
// A class button's box, by its number.
inline constexpr std::string_view kBox = "box";
// A raised "2": the unit it follows and that unit's designed caption.
inline constexpr std::string_view kFollows = "follows";
inline constexpr std::string_view kDesigned = "designed";
// A result's name as said after "rechnen".
inline constexpr std::string_view kSaid = "said";
// The live region's heading, said before the results.
inline constexpr std::string_view kHeading = "heading";
// Set on the document once the module has started.
inline constexpr std::string_view kReady = "ready";
}  // namespace data

// How the script words a row of the layout when its words change.
enum class RowKind : std::uint8_t {
  Field,        // an input: named in its group, with a description
  Box,          // a class box: its name, and its caption in a label of its own
  ClassButton,  // a class button: named and titled, no caption
  ModeButton,   // a mode button: titled, its caption in a span
  Button,       // "rechnen", "löschen": its caption
  Label,        // a caption
  SpreadLabel,  // a caption set out with blanks: one span per part
  Separator,    // a group box's line: no words
};

[[nodiscard]] constexpr std::string_view kindName(RowKind kind) {
  switch (kind) {
    case RowKind::Field:
      return "field";
    case RowKind::Box:
      return "box";
    case RowKind::ClassButton:
      return "classButton";
    case RowKind::ModeButton:
      return "modeButton";
    case RowKind::Button:
      return "button";
    case RowKind::Label:
      return "label";
    case RowKind::SpreadLabel:
      return "spreadLabel";
    case RowKind::Separator:
      return "separator";
  }
  return "";
}

[[nodiscard]] inline bool isSpread(const layout::Control& c) {
  return c.caption.find(u"  ") != std::u16string_view::npos;
}

[[nodiscard]] inline RowKind kindOf(const layout::Control& c) {
  switch (c.kind) {
    case layout::TEdit:
      return RowKind::Field;
    case layout::TCheckBox:
      return RowKind::Box;
    case layout::TButton: {
      const Button b = layout::buttonOf(c);
      if (classBoxOf(b)) return RowKind::ClassButton;
      const Action a = actionOf(b);
      return a == Action::ElectricMode || a == Action::ThrustMode ? RowKind::ModeButton : RowKind::Button;
    }
    case layout::TGroupBox:
      return RowKind::Separator;
    case layout::TLabel:
      return isSpread(c) ? RowKind::SpreadLabel : RowKind::Label;
  }
  return RowKind::Label;
}

// The button whose run the live region says afterwards.
[[nodiscard]] inline const layout::Control& computingButton() {
  for (int i = 0; i < kButtonCount; ++i) {
    if (actionOf(buttonAt(i)) == Action::Calculate) return layout::row(buttonAt(i));
  }
  return layout::row(Button::Button1);
}

// The labels with a part of their own on the page: the caption whose parts
// are the blocks' legends, the headings over the input and the results, and
// the caption of the classes.
[[nodiscard]] inline const layout::Control& sectionHeadings() { return layout::row("Label10"); }
[[nodiscard]] inline const layout::Control& inputHeading() { return layout::row("Label31"); }
[[nodiscard]] inline const layout::Control& resultHeading() { return layout::row("Label32"); }
[[nodiscard]] inline const layout::Control& classesCaption() { return layout::row("Label30"); }

// The keys of a change list (module.cpp writes them, the script reads them):
//   {"language": tag, "title": ..., "guide": page, "choices": stored text,
//    "heading": the live region's heading, "error": message,
//    "rows": [{"id": row name, "text", "enabled", "visible", "checked",
//              "selected", "pressed", "caption", "name", "description",
//              "tip", "inGroup"}, ...]}
// Each key only where its value changed.
namespace key {
inline constexpr std::string_view kLanguage = "language";
inline constexpr std::string_view kTitle = "title";
inline constexpr std::string_view kGuide = "guide";
inline constexpr std::string_view kChoices = "choices";
inline constexpr std::string_view kHeading = "heading";
inline constexpr std::string_view kError = "error";
inline constexpr std::string_view kRows = "rows";
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kText = "text";
inline constexpr std::string_view kEnabled = "enabled";
inline constexpr std::string_view kVisible = "visible";
inline constexpr std::string_view kChecked = "checked";
inline constexpr std::string_view kSelected = "selected";
inline constexpr std::string_view kPressed = "pressed";
inline constexpr std::string_view kCaption = "caption";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kDescription = "description";
inline constexpr std::string_view kTip = "tip";
inline constexpr std::string_view kInGroup = "inGroup";
}  // namespace key

// A text as a JSON string. Control characters are escaped: a pasted text
// may hold any of them, a NUL included.
[[nodiscard]] inline std::string json(std::string_view s) {
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (const auto code = static_cast<unsigned char>(c); code < 0x20) {
      // By hand, not by printf: the module would carry all of printf for it.
      constexpr std::string_view kHex = "0123456789abcdef";
      out += "\\u00";
      out += kHex[code >> 4U];
      out += kHex[code & 0xfU];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace skarnel::web
