// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's form: Form1 held in memory inside the WebAssembly module. Every
// handler runs here, on this form, through the same door as on the desktop;
// the page only forwards what the user does and mirrors the form's state
// back into its controls, so no rule of the calculator lives in the page.
//
// Texts cross the boundary as UTF-8 in one buffer owned by the module, with
// their length beside them: a pasted text may hold a NUL, and the error
// message names the field's text whole.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "convert.h"
#include "dispatch.h"
#include "errors.h"
#include "form.h"
#include "form_actions.h"
#include "memory_form.h"
#include "text.h"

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

struct Page {
  MemoryForm form;
  PageErrors errors;
  FormatSettings settings;
  std::string buffer;
  bool activated = false;

  Page() {
    for (int i = 0; i < kButtonCount; ++i) {
      const Button b = buttonAt(i);
      form.onClick(b, [this, b] { buttonClick(form, b, settings); });
    }
  }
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

}  // namespace

extern "C" {

// The buffer the page writes a text into before it calls set_text, first_line
// or set_separator with the text's length in bytes.
EMSCRIPTEN_KEEPALIVE char* skarnel_buffer(std::size_t bytes) {
  page().buffer.resize(bytes);
  return page().buffer.data();
}

// The window is built: FormCreate, then the first activation, which selects
// "sehr gut" once per run; a second call does nothing.
EMSCRIPTEN_KEEPALIVE void skarnel_start() {
  Page& p = page();
  if (p.activated) return;
  p.activated = true;
  dispatch(p.errors, [&p] { FormCreate(p.form); });
  dispatch(p.errors, [&p] { p.form.click(kActivationButton); });
}

// The decimal point of the browser's language, bytes in the buffer. When it
// differs from the one in use, every figure in the fields is rewritten with
// it, so that the next "rechnen", which reads the fields (the EWD result
// among them) back, reads what the page shows.
EMSCRIPTEN_KEEPALIVE void skarnel_set_separator(std::size_t bytes) {
  Page& p = page();
  const char32_t separator = text::decimalSeparatorFrom(text::toUtf16(std::string_view(p.buffer).substr(0, bytes)));
  dispatch(p.errors, [&p, separator] { changeSeparator(p.form, p.settings, separator); });
}

// The separator numbers are read and written with, as a code point.
EMSCRIPTEN_KEEPALIVE unsigned skarnel_separator() { return page().settings.decimalSeparator; }

// What the user typed into a field: its whole text, bytes in the buffer.
EMSCRIPTEN_KEEPALIVE void skarnel_set_text(int edit, std::size_t bytes) {
  if (!validEdit(edit)) return;
  Page& p = page();
  p.form.setText(editAt(edit - 1), std::string_view(p.buffer).substr(0, bytes));
}

// The length in bytes of the first line of a pasted text in the buffer.
EMSCRIPTEN_KEEPALIVE std::size_t skarnel_first_line(std::size_t bytes) {
  return text::firstLine(std::string_view(page().buffer).substr(0, bytes)).size();
}

// A box ticked or unticked by the user (a click on a class caption ticks by
// hand, as on the desktop: no handler runs).
EMSCRIPTEN_KEEPALIVE void skarnel_set_checked(int box, int checked) {
  if (validBox(box)) page().form.setChecked(checkBoxAt(box - 1), checked != 0);
}

// A button pressed: its handler runs through the door.
EMSCRIPTEN_KEEPALIVE void skarnel_click(int button) {
  if (!validButton(button)) return;
  Page& p = page();
  dispatch(p.errors, [&p, button] { p.form.click(buttonAt(button - 1)); });
}

// A field's text: the buffer's address; its length from skarnel_length.
EMSCRIPTEN_KEEPALIVE const char* skarnel_text(int edit) {
  return hand(validEdit(edit) ? page().form.text(editAt(edit - 1)) : std::string());
}

EMSCRIPTEN_KEEPALIVE std::size_t skarnel_length() { return page().buffer.size(); }

// A field's flags: 1 enabled, 2 visible.
EMSCRIPTEN_KEEPALIVE int skarnel_field_flags(int edit) {
  if (!validEdit(edit)) return 0;
  const MemoryForm::Field& f = page().form.field(editAt(edit - 1));
  return (f.enabled ? 1 : 0) | (f.visible ? 2 : 0);
}

// A box's state: 1 ticked; its caption colour in the bits above, 0 the
// window's text colour, 1 red, 2 black.
EMSCRIPTEN_KEEPALIVE int skarnel_box_state(int box) {
  if (!validBox(box)) return 0;
  const MemoryForm::Box& b = page().form.box(checkBoxAt(box - 1));
  return (b.checked ? 1 : 0) | (static_cast<int>(b.colour) << 1);
}

// Whether a button shows as pressed: 1 pressed, 0 not, -1 a button that is
// never pressed ("rechnen", "löschen"). A class button is pressed while its
// class is the selected one (its caption red), a mode button while its mode
// is on: thrust while the thrust field is shown.
EMSCRIPTEN_KEEPALIVE int skarnel_pressed(int button) {
  if (!validButton(button)) return -1;
  const Page& p = page();
  const Button b = buttonAt(button - 1);
  for (const ClimbClass& k : kClimbClasses) {
    if (k.button == b) return p.form.box(k.box).colour == Colour::Red ? 1 : 0;
  }
  const bool thrust = p.form.field(Edit::Edit13).visible;
  if (b == Button::Button10) return thrust ? 0 : 1;
  if (b == Button::Button11) return thrust ? 1 : 0;
  return -1;
}

// The message of the last error, with its full stop, in the buffer (empty if
// none); reading it clears it, as the box is shown once.
EMSCRIPTEN_KEEPALIVE const char* skarnel_take_error() {
  Page& p = page();
  const char* out = hand(p.errors.message());
  p.errors.clear();
  return out;
}

}  // extern "C"
