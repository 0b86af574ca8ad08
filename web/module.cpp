// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's form: the shared controller inside the WebAssembly module. Every
// handler, the first activation, the separator, the language and the units
// are the controller's; the page forwards what the user does and is told
// what changed, so no rule of the calculator and no copy of its state lives
// in the page.
//
// This file is the whole boundary between page and module: every call the
// page makes is declared below, with its arguments and the meaning of what
// it returns. The page knows no count and no order of an enum: it names
// controls by the layout's names and choices by their stored texts
// ("language=en", "units=imperial").
//
// After each event the page asks for the change list (skarnel_changes): what
// the controller changed on which control, recorded by the view as it
// happened, as JSON (its keys in page_contract.h). The page applies that and
// reads nothing else back.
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
#include "page_contract.h"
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
  [[nodiscard]] std::string take() { return std::exchange(message_, {}); }

 private:
  std::string message_;
};

std::size_t rowIndex(const layout::Control& row) { return static_cast<std::size_t>(&row - layout::kForm1.data()); }

// What changed on one row since the page last took the changes.
struct RowChange {
  std::optional<std::string> text;
  std::optional<bool> enabled;
  std::optional<bool> visible;
  std::optional<bool> checked;
  std::optional<bool> selected;
  std::optional<bool> pressed;
  std::optional<std::string> caption;
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::optional<std::string> tip;
  std::optional<std::string> inGroup;
};

// A row's words as the page was last told them (none: never told, so the
// first change list tells them all).
struct Told {
  std::optional<std::string> caption;
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::optional<std::string> tip;
  std::optional<std::string> inGroup;
  std::optional<bool> pressed;
};

// A word is handed on only where it differs from what the page was told:
// a change of units leaves most captions as they were.
void say(std::optional<std::string>& change, const std::optional<std::string>& told, std::string_view word) {
  if (told && *told == word) {
    change.reset();
  } else {
    change = std::string(word);
  }
}

// The view records each change as the controller makes it; the page takes
// them all after each event (take()).
class PageView final : public FormView {
 public:
  void setText(Edit e, std::string_view text) override { at(layout::row(e)).text = std::string(text); }
  void setEnabled(Edit e, bool enabled) override { at(layout::row(e)).enabled = enabled; }
  void setVisible(Edit e, bool visible) override { at(layout::row(e)).visible = visible; }
  void setChecked(CheckBox b, bool checked) override { at(layout::row(b)).checked = checked; }
  // The page shows one colour apart: the selected class's.
  void setCaptionColour(CheckBox b, Colour c) override { at(layout::row(b)).selected = c == Colour::Red; }
  void setCaption(const layout::Control& row, std::string_view caption) override {
    say(at(row).caption, told(row).caption, caption);
  }
  void setAccessibleName(const layout::Control& row, std::string_view name, std::string_view description) override {
    say(at(row).name, told(row).name, name);
    say(at(row).description, told(row).description, description);
  }
  void setToolTip(const layout::Control& row, std::string_view tip) override {
    say(at(row).tip, told(row).tip, tip);
  }
  void setWindowTitle(std::string_view) override { worded_ = true; }
  void setChoices(const menu::Choices&) override { worded_ = true; }

  // The field's text is the user's, which the page already shows.
  void typed(Edit e) { at(layout::row(e)).text.reset(); }

  // The change list, as JSON; what the page now shows is remembered.
  std::string take(const FormController& controller, std::string_view error);

 private:
  RowChange& at(const layout::Control& row) { return changes_[rowIndex(row)]; }
  Told& told(const layout::Control& row) { return told_[rowIndex(row)]; }

  std::array<RowChange, layout::kForm1.size()> changes_{};
  std::array<Told, layout::kForm1.size()> told_{};
  std::optional<std::string> heading_;
  bool worded_ = false;
};

void add(std::string& out, std::string_view key, std::string_view value) {
  out += ',' + web::json(key) + ':' + web::json(value);
}
void add(std::string& out, std::string_view key, bool value) {
  out += ',' + web::json(key) + ':' + (value ? "true" : "false");
}
template <typename T>
void add(std::string& out, std::string_view key, const std::optional<T>& value) {
  if (value) add(out, key, *value);
}
// Moves a word just told into what the page was told.
void remember(std::optional<std::string>& told, std::optional<std::string>& change) {
  if (change) told = std::move(change);
  change.reset();
}

std::string PageView::take(const FormController& controller, std::string_view error) {
  using namespace web;
  const Language language = controller.language();
  const UnitSystem units = controller.units();
  // The words that follow from the language and the units are worded
  // again only when the controller said its words: a click says none.
  const bool worded = std::exchange(worded_, false);
  std::string out = "{";
  out += json(key::kRows) + ":[";
  bool first = true;
  for (const layout::Control& row : layout::kForm1) {
    RowChange& c = at(row);
    Told& t = told(row);
    // A field's name in its group follows the units; a button's pressed
    // look, the selected class or mode, may change with any click.
    if (row.kind == layout::TEdit) {
      if (worded) {
        say(c.inGroup, t.inGroup, names::fieldInGroup(layout::editOf(row), language, units, controller.pack()));
      }
    } else if (row.kind == layout::TButton) {
      const int pressed = web::pressed(controller, layout::buttonOf(row));
      if (pressed >= 0 && t.pressed != (pressed == 1)) c.pressed = t.pressed = pressed == 1;
    }
    std::string fields;
    add(fields, key::kText, c.text);
    add(fields, key::kEnabled, c.enabled);
    add(fields, key::kVisible, c.visible);
    add(fields, key::kChecked, c.checked);
    add(fields, key::kSelected, c.selected);
    add(fields, key::kPressed, c.pressed);
    add(fields, key::kCaption, c.caption);
    add(fields, key::kName, c.name);
    add(fields, key::kDescription, c.description);
    add(fields, key::kTip, c.tip);
    add(fields, key::kInGroup, c.inGroup);
    remember(t.caption, c.caption);
    remember(t.name, c.name);
    remember(t.description, c.description);
    remember(t.tip, c.tip);
    remember(t.inGroup, c.inGroup);
    c = RowChange{};
    if (fields.empty()) continue;
    out += (first ? "{" : ",{") + json(key::kId) + ':' + json(row.name) + fields + '}';
    first = false;
  }
  out += ']';
  if (worded) {
    add(out, key::kLanguage, texts::languageTag(language));
    add(out, key::kTitle, texts::text(texts::Id::WindowTitle, language));
    add(out, key::kGuide, help::guidePage(language));
    add(out, key::kChoices, preferences::toText(controller.preferences()));
  }
  if (worded) {
    const std::string heading = names::label(web::resultHeading(), language, units);
    if (heading_ != heading) add(out, key::kHeading, *(heading_ = heading));
  }
  if (!error.empty()) add(out, key::kError, error);
  return out + '}';
}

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

// Hands a text to the page: the page reads it from the buffer.
const char* hand(std::string_view text) {
  page().buffer.assign(text);
  return page().buffer.data();
}

std::string_view inBuffer(std::size_t bytes) { return std::string_view(page().buffer).substr(0, bytes); }

}  // namespace

extern "C" {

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
      preferences::unitsOf(choices), preferences::packOf(choices));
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
  if (choice.pack) p.controller->choosePack(*choice.pack);
}

// What the user typed into a field: its whole text, bytes in the buffer.
EMSCRIPTEN_KEEPALIVE void skarnel_set_text(int edit, std::size_t bytes) {
  Page& p = page();
  if (!validEdit(edit) || !p.controller) return;
  p.controller->typed(editAt(edit - 1), inBuffer(bytes));
  p.view.typed(editAt(edit - 1));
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
// hand, as on the desktop: no handler runs). The change list tells it back:
// the class button over the box shows its tick.
EMSCRIPTEN_KEEPALIVE void skarnel_set_checked(int box, int checked) {
  Page& p = page();
  if (!validBox(box) || !p.controller) return;
  p.controller->ticked(checkBoxAt(box - 1), checked != 0);
  p.view.setChecked(checkBoxAt(box - 1), checked != 0);
}

// A button pressed: its handler runs through the door.
EMSCRIPTEN_KEEPALIVE void skarnel_click(int button) {
  Page& p = page();
  if (validButton(button) && p.controller) p.controller->press(buttonAt(button - 1));
}

// What changed since the last call, as JSON (the keys in page_contract.h),
// in the buffer: the rows' texts, flags, ticks, the selected class, pressed
// buttons and words, the window's language with its title, guide and choices
// to store, and the error to show (shown once). The first call after the
// start tells every word. Before the start: an empty list.
EMSCRIPTEN_KEEPALIVE const char* skarnel_changes() {
  Page& p = page();
  if (!p.controller) return hand("{}");
  return hand(p.view.take(*p.controller, p.errors.take()));
}

// Where the guide's window scrolls for F1 (help::scrollTopFor): pixels from
// the top of the guide of its section's heading and its table's header row
// (-1: none), of the row's top and bottom, and the window's height.
EMSCRIPTEN_KEEPALIVE int skarnel_guide_scroll(int heading, int header, int row_top, int row_bottom, int view) {
  return help::scrollTopFor({heading, header, row_top, row_bottom, view});
}

}  // extern "C"
