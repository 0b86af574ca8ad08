// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's form: the shared controller inside the WebAssembly module. Every
// handler, the first activation, the separator, the language and the units
// are the controller's; the page forwards what the user does and reads the
// state back through the controller's queries, so no rule of the calculator
// and no copy of its state lives in the page.
//
// This file is the whole boundary between page and module: every call the
// page makes is declared below, with its arguments and the meaning of every
// number it returns. The page knows no count and no order of an enum: it
// asks for the counts, names controls by the layout's names and choices by
// their stored texts ("language=en", "units=imperial").
//
// Texts cross the boundary as UTF-8 in one buffer owned by the module, with
// their length beside them: a pasted text may hold a NUL, and the error
// message names the field's text whole.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <span>
#include <vector>

#include "accessible_names.h"
#include "errors.h"
#include "form.h"
#include "form1_layout.h"
#include "form_actions.h"
#include "form_controller.h"
#include "help_sections.h"
#include "pressed.h"
#include "preferences.h"
#include "rounded_figure.h"
#include "text.h"
#include "texts.h"

namespace {

using namespace skarnel;

// The error box of the page: the message with its full stop, as the
// desktop's box shows it, kept until the page has shown it.
class PageErrors final : public ErrorDisplay {
 public:
  void showError(std::string_view message) override { message_ = withFullStop(message); }
  [[nodiscard]] const std::string& message() const { return message_; }
  void clear() { message_.clear(); }

 private:
  std::string message_;
};

// The words of one layout row as the controller last said them.
struct Words {
  std::string caption;
  std::string name;
  std::string description;
  std::string toolTip;
};

std::size_t rowIndex(const layout::Control& row) { return static_cast<std::size_t>(&row - layout::kForm1.data()); }

// The view keeps the words until the page has taken them; the form's state
// the page reads from the controller itself after each call.
class PageView final : public FormView {
 public:
  void setText(Edit, std::string_view) override {}
  void setEnabled(Edit, bool) override {}
  void setVisible(Edit, bool) override {}
  void setChecked(CheckBox, bool) override {}
  void setCaptionColour(CheckBox, Colour) override {}
  void setCaption(const layout::Control& row, std::string_view caption) override {
    words_[rowIndex(row)].caption = caption;
    changed_ = true;
  }
  void setAccessibleName(const layout::Control& row, std::string_view name, std::string_view description) override {
    words_[rowIndex(row)].name = name;
    words_[rowIndex(row)].description = description;
    changed_ = true;
  }
  void setToolTip(const layout::Control& row, std::string_view tip) override {
    words_[rowIndex(row)].toolTip = tip;
    changed_ = true;
  }
  void setWindowTitle(std::string_view title) override {
    title_ = title;
    changed_ = true;
  }
  void setChoices(Language, UnitSystem) override { changed_ = true; }

  [[nodiscard]] const Words& words(std::size_t row) const { return words_[row]; }
  [[nodiscard]] const std::string& title() const { return title_; }
  bool takeChanged() { return std::exchange(changed_, false); }

 private:
  std::array<Words, layout::kForm1.size()> words_{};
  std::string title_;
  bool changed_ = false;
};

struct Page {
  PageView view;
  PageErrors errors;
  FormatSettings settings;
  std::unique_ptr<FormController> controller;
  std::string buffer;
};

Page& page() {
  static Page instance;
  return instance;
}

bool validEdit(int number) { return number >= 1 && number <= kEditCount; }
bool validBox(int number) { return number >= 1 && number <= kCheckBoxCount; }
bool validButton(int number) { return number >= 1 && number <= kButtonCount; }
bool validRow(int row) { return row >= 0 && row < static_cast<int>(layout::kForm1.size()); }

// Hands a text to the page: the page reads it from the buffer.
const char* hand(std::string_view text) {
  page().buffer.assign(text);
  return page().buffer.data();
}

std::string_view inBuffer(std::size_t bytes) { return std::string_view(page().buffer).substr(0, bytes); }

}  // namespace

extern "C" {

// How many fields (Edit1…), boxes (CheckBox1…), buttons (Button1…) and
// layout rows the form has.
EMSCRIPTEN_KEEPALIVE int skarnel_edit_count() { return kEditCount; }
EMSCRIPTEN_KEEPALIVE int skarnel_box_count() { return kCheckBoxCount; }
EMSCRIPTEN_KEEPALIVE int skarnel_button_count() { return kButtonCount; }
EMSCRIPTEN_KEEPALIVE int skarnel_row_count() { return static_cast<int>(layout::kForm1.size()); }

// The buffer the page writes a text into before a call that takes the
// text's length in bytes.
EMSCRIPTEN_KEEPALIVE char* skarnel_buffer(std::size_t bytes) {
  page().buffer.resize(bytes);
  return page().buffer.data();
}

// The length of the text a call last handed over in the buffer.
EMSCRIPTEN_KEEPALIVE std::size_t skarnel_length() { return page().buffer.size(); }

// The page is built. The buffer holds the stored choices (the text of
// preferences::toText, damaged lines skipped) in its first stored_bytes
// bytes, then the browser's preferred languages, one per line. The window
// opens in the stored language, else in the user's, in the stored units,
// else metric; FormCreate runs, then the first activation, which selects
// "sehr gut" once per run. A second call does nothing.
EMSCRIPTEN_KEEPALIVE void skarnel_start(std::size_t stored_bytes, std::size_t bytes) {
  Page& p = page();
  if (p.controller) return;
  const std::string all(inBuffer(bytes));
  const std::string_view stored = std::string_view(all).substr(0, stored_bytes);
  std::vector<std::string> preferred;
  std::size_t at = stored.size();
  while (at < all.size()) {
    const std::size_t end = std::min(all.find('\n', at), all.size());
    preferred.push_back(all.substr(at, end - at));
    at = end + 1;
  }
  const preferences::Preferences choices = preferences::fromText(stored);
  p.controller = std::make_unique<FormController>(
      p.view, p.errors, p.settings,
      preferences::languageOf(choices, texts::languageFromPreferred(std::span<const std::string>(preferred))),
      preferences::unitsOf(choices));
  p.controller->created();
  p.controller->activated();
}

// The decimal point of the browser's language, bytes in the buffer. When it
// differs from the one in use, every figure in the fields is rewritten with
// it, so that the next "rechnen", which reads the fields (the EWD result
// among them) back, reads what the page shows. Before the start it is the
// separator the form opens with.
EMSCRIPTEN_KEEPALIVE void skarnel_set_separator(std::size_t bytes) {
  Page& p = page();
  const char32_t separator = text::decimalSeparatorFrom(text::toUtf16(inBuffer(bytes)));
  // Kept also after the start: the fields round whole numbers with it.
  p.settings.decimalSeparator = separator;
  if (p.controller) p.controller->separatorChanged(separator);
}

// A choice of the menu, as stored text in the buffer ("language=en",
// "units=imperial"; preferences::toText). Anything else does nothing.
EMSCRIPTEN_KEEPALIVE void skarnel_choose(std::size_t bytes) {
  Page& p = page();
  if (!p.controller) return;
  const preferences::Preferences choice = preferences::fromText(inBuffer(bytes));
  if (choice.language) p.controller->chooseLanguage(*choice.language);
  if (choice.units) p.controller->chooseUnits(*choice.units);
}

// The choices to store, as text (preferences::toText), in the buffer.
EMSCRIPTEN_KEEPALIVE const char* skarnel_choices() {
  const Page& p = page();
  return hand(p.controller ? preferences::toText(p.controller->preferences()) : std::string());
}

// The window's language as a BCP 47 tag ("de", "en"), in the buffer.
EMSCRIPTEN_KEEPALIVE const char* skarnel_language_tag() {
  const Page& p = page();
  return hand(texts::languageTag(p.controller ? p.controller->language() : Language::German));
}

// What the user typed into a field: its whole text, bytes in the buffer.
EMSCRIPTEN_KEEPALIVE void skarnel_set_text(int edit, std::size_t bytes) {
  Page& p = page();
  if (validEdit(edit) && p.controller) p.controller->typed(editAt(edit - 1), inBuffer(bytes));
}

// The length in bytes of the first line of a pasted text in the buffer.
EMSCRIPTEN_KEEPALIVE std::size_t skarnel_first_line(std::size_t bytes) {
  return text::firstLine(inBuffer(bytes)).size();
}

// Whether a text fits the field the page is fitting: the page's script
// measures it (Module.fitsField, a function of the text).
EM_JS(int, skarnel_page_fits, (const char* text, std::size_t bytes), {
  return Module['fitsField'](new TextDecoder().decode(HEAPU8.subarray(text, text + bytes))) ? 1 : 0;
});

// What a field shows of the text in the buffer where it does not fit: the
// figure rounded to the digits that fit (rounded_figure.h), each candidate
// measured by the page's Module.fitsField; a text that is no figure as it
// is. Returns the buffer's address; the length from skarnel_length.
EMSCRIPTEN_KEEPALIVE const char* skarnel_fitting_text(std::size_t bytes) {
  Page& p = page();
  const std::u16string whole = text::toUtf16(inBuffer(bytes));
  const auto fits = [](std::u16string_view candidate) {
    const std::string utf8 = text::toUtf8(candidate);
    return skarnel_page_fits(utf8.data(), utf8.size()) != 0;
  };
  return hand(text::toUtf8(text::fittingText(whole, fits, p.settings.decimalSeparator)));
}

// A box ticked or unticked by the user (a click on a class caption ticks by
// hand, as on the desktop: no handler runs).
EMSCRIPTEN_KEEPALIVE void skarnel_set_checked(int box, int checked) {
  Page& p = page();
  if (validBox(box) && p.controller) p.controller->ticked(checkBoxAt(box - 1), checked != 0);
}

// A button pressed: its handler runs through the door.
EMSCRIPTEN_KEEPALIVE void skarnel_click(int button) {
  Page& p = page();
  if (validButton(button) && p.controller) p.controller->press(buttonAt(button - 1));
}

// A field's text: the buffer's address; its length from skarnel_length.
EMSCRIPTEN_KEEPALIVE const char* skarnel_text(int edit) {
  const Page& p = page();
  return hand(validEdit(edit) && p.controller ? p.controller->text(editAt(edit - 1)) : std::string());
}

// A field's flags: 1 enabled, 2 visible.
EMSCRIPTEN_KEEPALIVE int skarnel_field_flags(int edit) {
  const Page& p = page();
  if (!validEdit(edit) || !p.controller) return 0;
  const Edit e = editAt(edit - 1);
  return (p.controller->enabled(e) ? 1 : 0) | (p.controller->visible(e) ? 2 : 0);
}

// A box's state: 1 ticked; 2 its caption in the colour of the selected
// class; 4 its caption in black (the colour the handlers set on the others).
EMSCRIPTEN_KEEPALIVE int skarnel_box_state(int box) {
  const Page& p = page();
  if (!validBox(box) || !p.controller) return 0;
  const CheckBox b = checkBoxAt(box - 1);
  const Colour c = p.controller->captionColour(b);
  return (p.controller->checked(b) ? 1 : 0) | (c == Colour::Red ? 2 : 0) | (c == Colour::Black ? 4 : 0);
}

// Whether a button shows as pressed: 1 pressed, 0 not, -1 a button that is
// never pressed ("rechnen", "löschen") (web::pressed).
EMSCRIPTEN_KEEPALIVE int skarnel_pressed(int button) {
  const Page& p = page();
  if (!validButton(button) || !p.controller) return -1;
  return web::pressed(*p.controller, buttonAt(button - 1));
}

// The message of the last error, with its full stop, in the buffer (empty if
// none); reading it clears it, as the box is shown once.
EMSCRIPTEN_KEEPALIVE const char* skarnel_take_error() {
  Page& p = page();
  const char* out = hand(p.errors.message());
  p.errors.clear();
  return out;
}

// 1 once after the words of the window changed (start, language, units):
// the page then reads them all again; 0 otherwise.
EMSCRIPTEN_KEEPALIVE int skarnel_words_changed() { return page().view.takeChanged() ? 1 : 0; }

// A layout row's words, in the buffer; row from 0 to skarnel_row_count() - 1.
// what: 0 the row's name in the layout ("Edit2", the id of its control in the
// page), 1 its caption, 2 its name for screen readers (empty: read by its
// caption), 3 its description, 4 its tool tip, 5 the guide's section for it
// (the fragment of guide-de.html and guide-en.html), 6 a field's name where
// its group is named (the results' heading said once, by their group; a row
// that is no field: its name as 2). For a row outside the table the section
// is the guide's top, for nothing focused; its other words are empty.
EMSCRIPTEN_KEEPALIVE const char* skarnel_row_words(int row, int what) {
  if (!validRow(row)) return hand(what == 5 ? help::anchorFor("") : std::string_view());
  const layout::Control& control = layout::kForm1[static_cast<std::size_t>(row)];
  const Words& w = page().view.words(static_cast<std::size_t>(row));
  switch (what) {
    case 0:
      return hand(control.name);
    case 1:
      return hand(w.caption);
    case 2:
      return hand(w.name);
    case 3:
      return hand(w.description);
    case 4:
      return hand(w.toolTip);
    case 5:
      return hand(help::anchorFor(control.name));
    case 6: {
      const Page& p = page();
      if (control.kind != layout::TEdit || !p.controller) return hand(w.name);
      return hand(names::fieldInGroup(layout::editOf(control), p.controller->language(), p.controller->units()));
    }
    default:
      return hand({});
  }
}

// The window's title in its language, in the buffer.
EMSCRIPTEN_KEEPALIVE const char* skarnel_title() { return hand(page().view.title()); }

// The guide's page in the window's language ("guide-de.html"), in the buffer.
EMSCRIPTEN_KEEPALIVE const char* skarnel_guide_page() {
  const Page& p = page();
  return hand(help::guidePage(p.controller ? p.controller->language() : Language::German));
}

// Where the guide's window scrolls for F1 (help::scrollTopFor): pixels from
// the top of the guide of its section's heading and its table's header row
// (-1: none), of the row's top and bottom, and the window's height.
EMSCRIPTEN_KEEPALIVE int skarnel_guide_scroll(int heading, int header, int row_top, int row_bottom, int view) {
  return help::scrollTopFor({heading, header, row_top, row_bottom, view});
}

}  // extern "C"
