// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <stdexcept>

#include "colours.h"
#include "control_ids.h"
#include "controls.h"
#include "fields.h"
#include "form_actions.h"
#include "text.h"
#include "wide_text.h"

namespace skarnel::windows {
namespace {

std::size_t rowIndex(const layout::Control& row) { return static_cast<std::size_t>(&row - layout::kForm1.data()); }

#ifdef SKARNEL_WINDOWS_FAULTS
// A build for the tests only: the control named in SKARNEL_FAIL_CONTROL is
// not made, as when the system refuses a window.
bool failsOnPurpose(const layout::Control& row) {
  const char* name = std::getenv("SKARNEL_FAIL_CONTROL");
  return name != nullptr && row.name == name;
}
#endif

bool takesFocus(const layout::Control& row) {
  return row.kind == layout::TEdit || row.kind == layout::TButton || row.kind == layout::TCheckBox;
}

bool isPushButton(HWND control) {
  wchar_t className[16]{};
  GetClassNameW(control, className, 16);
  if (_wcsicmp(className, L"BUTTON") != 0) return false;
  const auto type = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE)) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

bool isEdit(HWND control) {
  wchar_t className[16]{};
  GetClassNameW(control, className, 16);
  return _wcsicmp(className, L"EDIT") == 0;
}

}  // namespace

TForm1::TForm1(FormShell& shell, ErrorBox& errors, const menu::Choices& choices)
    : shell_(shell), errors_(errors), choices_(choices) {}

TForm1::~TForm1() = default;

bool TForm1::create(HWND window) {
  window_ = window;
  try {
    dpi_ = GetDpiForWindow(window_);
    fonts_.setDpi(dpi_);
    FormatSettings settings;
    settings.decimalSeparator = readDecimalSeparator(false);
    setFigureSeparator(settings.decimalSeparator);
    createControls();
    controller_ = std::make_unique<FormController>(*this, errors_, settings, choices_.language, choices_.units,
                                                   choices_.pack);
    return true;
  } catch (...) {
    // The caller says so, once: the window is not made.
    return false;
  }
}

void TForm1::created() { controller_->created(); }

void TForm1::createControls() {
  TextWidths widths;
  // Each control lies on top of those before it in the table: the labels at
  // the bottom, each class button over the square of its class box. Windows
  // puts each new control beneath the others, so they are made from the
  // table's end: each lies where it ends, and none has to be raised after.
  // The order of Tab is the table's (moveFocus), whatever the order of making.
  for (auto at = layout::kForm1.rbegin(); at != layout::kForm1.rend(); ++at) {
    const layout::Control& row = *at;
    HWND c = createControl(window_, row, fonts_.font(fontOf(row)), dpi_, widths);
#ifdef SKARNEL_WINDOWS_FAULTS
    if (c != nullptr && failsOnPurpose(row)) {
      DestroyWindow(c);
      c = nullptr;
    }
#endif
    if (c == nullptr) throw std::runtime_error("Windows made no control " + std::string(row.name));
    controls_[rowIndex(row)] = c;
    captions_[rowIndex(row)] = row.kind == layout::TGroupBox ? std::wstring() : toWide(row.caption);
  }
}

RECT TForm1::placeOfRow(const layout::Control& row, TextWidths& widths) {
  RECT r = placeOf(row, captions_[rowIndex(row)], fonts_.font(fontOf(row)), dpi_, widths);
  // A raised "2" follows its unit's caption as drawn (layout::kSuperscripts).
  for (const layout::Superscript& superscript : layout::kSuperscripts) {
    if (superscript.raised != row.name) continue;
    const layout::Control& unit = layout::row(superscript.unit);
    HFONT unitFont = fonts_.font(fontOf(unit));
    const int left = layout::superscriptLeft(r.left, widths.of(unitFont, captions_[rowIndex(unit)]),
                                             widths.of(unitFont, toWide(unit.caption)));
    OffsetRect(&r, left - r.left, 0);
  }
  return r;
}

void TForm1::placeControls() {
  TextWidths widths;
  HDWP positions = BeginDeferWindowPos(static_cast<int>(controls_.size()));
  for (const layout::Control& row : layout::kForm1) {
    HWND c = control(row);
    HFONT font = fonts_.font(fontOf(row));
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const RECT r = placeOfRow(row, widths);
    if (positions != nullptr) {
      positions = DeferWindowPos(positions, c, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (positions != nullptr) EndDeferWindowPos(positions);
}

void TForm1::onActivate(bool active) {
  if (!active) {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window_, focus)) lastFocus_ = focus;
    return;
  }
  controller_->activated();
  HWND target = lastFocus_;
  if (target == nullptr || !IsWindowVisible(target) || !IsWindowEnabled(target)) target = control(Edit::Edit1);
  if (GetFocus() != target) SetFocus(target);
}

void TForm1::onCommand(int id, HWND control, UINT code) {
  const layout::Control* row = rowOfId(id);
  if (row == nullptr || controller_ == nullptr) return;
  switch (row->kind) {
    case layout::TEdit:
      // Typing, pasting and cutting; not the program's own writing.
      if (code == EN_CHANGE && !writing_) {
        const Edit e = layout::editOf(*row);
        controller_->typed(e, fieldText(e));
      }
      break;
    case layout::TButton:
      if (code == BN_CLICKED) controller_->press(layout::buttonOf(*row));
      break;
    case layout::TCheckBox:
      if (code == BN_CLICKED) {
        // Ticked by hand, through its caption: only the box changes, and its
        // class button shows it.
        const CheckBox b = layout::checkBoxOf(*row);
        controller_->ticked(b, SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
        if (const std::optional<Button> button = classButtonOf(b)) InvalidateRect(this->control(*button), nullptr, FALSE);
      }
      break;
    default:
      break;
  }
}

LRESULT TForm1::onControlColour(HDC dc, HWND c) {
  const layout::Control* row = rowOfId(GetDlgCtrlID(c));
  if (row == nullptr) return 0;
  const contrast::Scheme scheme = currentScheme();
  switch (row->kind) {
    case layout::TEdit: {
      if (row->colour != layout::clInfoBk) return 0;
      const COLORREF info = GetSysColor(COLOR_INFOBK);
      const COLORREF base = colorRefOf(scheme.resultBase);
      SetTextColor(dc, colorRefOf(scheme.resultText));
      SetBkColor(dc, base);
      // The system's own brush wherever the results lie on clInfoBk.
      return reinterpret_cast<LRESULT>(base == info ? GetSysColorBrush(COLOR_INFOBK) : resultBrush_.of(base));
    }
    case layout::TLabel:
      // The window has painted its face beneath: a label draws its letters only.
      SetTextColor(dc, colorRefOf(row->colour == layout::clBlue ? scheme.heading : scheme.caption));
      SetBkMode(dc, TRANSPARENT);
      return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    case layout::TCheckBox: {
      const Colour colour = controller_ != nullptr ? controller_->captionColour(layout::checkBoxOf(*row))
                                                   : Colour::WindowText;
      SetTextColor(dc, colorRefOf(colour == Colour::Red     ? scheme.selectedClass
                                  : colour == Colour::Black ? scheme.otherClass
                                                            : scheme.caption));
      break;
    }
    case layout::TButton:
    case layout::TGroupBox:
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      break;
  }
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

void TForm1::onDrawItem(const DRAWITEMSTRUCT& item) {
  const layout::Control* row = rowOfId(static_cast<int>(item.CtlID));
  if (row == nullptr) return;
  if (row->kind == layout::TLabel) {
    drawSpreadLabel(item, captions_[rowIndex(*row)], colorRefOf(currentScheme().caption));
    return;
  }
  if (row->kind != layout::TButton || controller_ == nullptr) return;
  if (const std::optional<CheckBox> box = classBoxOf(layout::buttonOf(*row))) {
    drawClassButton(item, controller_->checked(*box), dpi_, buttonTheme_.of(item.hwndItem));
  }
}

void TForm1::onDpiChanged(UINT dpi) {
  dpi_ = dpi;
  fonts_.setDpi(dpi);
  buttonTheme_.close();
  placeControls();
}

void TForm1::onSettingChange(const wchar_t* area) {
  // The regional settings changed: numbers are read and written with the new
  // separator.
  // The figures already in the fields are rewritten with the new separator,
  // so that the next "rechnen", which reads the EWD result back, reads what
  // the window shows instead of stopping at a figure of the old setting.
  if (area != nullptr && std::wcscmp(area, L"intl") == 0 && controller_ != nullptr)
  {
    const char32_t separator = readDecimalSeparator(true);
    setFigureSeparator(separator);
    controller_->separatorChanged(separator);
  }
}

void TForm1::onSysColourChange() {
  // The system brushes follow the new colours themselves; the controls are
  // told, and everything is painted again with them.
  buttonTheme_.close();
  for (HWND c : controls_) SendMessageW(c, WM_SYSCOLORCHANGE, 0, 0);
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

char32_t TForm1::readDecimalSeparator(bool changed) {
  wchar_t decimal[16]{};
  DWORD size = sizeof(decimal);
  // After a change, the user's own choice is read where the regional settings
  // keep it: a running program's GetLocaleInfoEx may go on answering what it
  // read first (Wine keeps it for the life of the process).
  const bool fromUser = changed && RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal",
                                                RRF_RT_REG_SZ, nullptr, decimal, &size) == ERROR_SUCCESS;
  if (!fromUser && GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 16) == 0) decimal[0] = L'\0';
  return text::decimalSeparatorFrom(fromWide(decimal));
}

bool TForm1::preTranslate(const MSG& message) {
  // The first move of the mouse over the window: the tool tips take it, as
  // they subclass their controls before it is dispatched.
  if (toolTips_ == nullptr && message.message == WM_MOUSEMOVE) giveToolTips();
  if (message.message != WM_KEYDOWN) return false;
  const bool alt = GetKeyState(VK_MENU) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  if (message.wParam == VK_TAB && !alt && !ctrl) {
    moveFocus(GetKeyState(VK_SHIFT) < 0);
    return true;
  }
  if (message.wParam == VK_RETURN && !alt && !ctrl) {
    // Enter presses the focused button; in a field it presses none, as the
    // window has no default button.
    HWND focus = GetFocus();
    if (focus != nullptr && isPushButton(focus)) SendMessageW(focus, BM_CLICK, 0, 0);
    return focus != nullptr && (isPushButton(focus) || isEdit(focus));
  }
  return false;
}

const layout::Control* TForm1::focusedRow() const {
  HWND focus = GetFocus();
  return focus != nullptr && IsChild(window_, focus) ? rowOfId(GetDlgCtrlID(focus)) : nullptr;
}

void TForm1::moveFocus(bool backwards) {
  // The order of the table, not the order in which the controls lie on top
  // of each other: a class button lies above the later controls.
  const auto n = static_cast<int>(controls_.size());
  HWND focus = GetFocus();
  int at = -1;
  for (int i = 0; i < n; ++i) {
    if (controls_[static_cast<std::size_t>(i)] == focus) at = i;
  }
  for (int step = 1; step <= n; ++step) {
    const int i = ((at < 0 ? (backwards ? 0 : -1) : at) + (backwards ? -step : step) % n + n) % n;
    const auto slot = static_cast<std::size_t>(i);
    HWND c = controls_[slot];
    if (!takesFocus(layout::kForm1[slot]) || !IsWindowVisible(c) || !IsWindowEnabled(c)) continue;
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    SetFocus(c);
    // As in a dialog, a field reached by Tab has its whole text selected.
    if (isEdit(c)) SendMessageW(c, EM_SETSEL, 0, -1);
    return;
  }
}

HWND TForm1::control(const layout::Control& row) const { return controls_[rowIndex(row)]; }
HWND TForm1::control(Edit e) const { return control(layout::row(e)); }
HWND TForm1::control(CheckBox b) const { return control(layout::row(b)); }
HWND TForm1::control(Button b) const { return control(layout::row(b)); }

std::string TForm1::fieldText(Edit e) const {
  HWND field = control(e);
  std::wstring buffer(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
  const int n = GetWindowTextW(field, buffer.data(), static_cast<int>(buffer.size()));
  buffer.resize(static_cast<std::size_t>(std::max(n, 0)));
  return text::toUtf8(fromWide(buffer));
}

void TForm1::setText(Edit e, std::string_view text) {
  HWND field = control(e);
  const std::wstring wide = toWide(text);
  writing_ = true;
  SetWindowTextW(field, wide.c_str());
  writing_ = false;
  // A text the program writes is shown from its first character, where the
  // digits that matter are.
  SendMessageW(field, EM_SETSEL, 0, 0);
  SendMessageW(field, EM_SCROLLCARET, 0, 0);
}

void TForm1::setEnabled(Edit e, bool enabled) { EnableWindow(control(e), enabled ? TRUE : FALSE); }
void TForm1::setVisible(Edit e, bool visible) { ShowWindow(control(e), visible ? SW_SHOWNA : SW_HIDE); }

void TForm1::setChecked(CheckBox b, bool checked) {
  SendMessageW(control(b), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (const std::optional<Button> button = classButtonOf(b)) InvalidateRect(control(*button), nullptr, FALSE);
}

void TForm1::setCaptionColour(CheckBox b, Colour /*c*/) {
  // Drawn in the controller's colour when the box asks for it.
  InvalidateRect(control(b), nullptr, TRUE);
}

void TForm1::setCaption(const layout::Control& row, std::string_view caption) {
  // A field's text is the form's; a separator shows no caption.
  if (row.kind == layout::TEdit || row.kind == layout::TGroupBox) return;
  std::wstring wide = toWide(caption);
  std::wstring& shown = captions_[rowIndex(row)];
  if (shown == wide) return;
  shown = std::move(wide);
  HWND c = control(row);
  SetWindowTextW(c, shown.c_str());
  if (row.kind == layout::TLabel) {
    // A label is as wide as its caption, and a raised "2" after it moves with it.
    TextWidths widths;
    const RECT r = placeOfRow(row, widths);
    MoveWindow(c, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    for (const layout::Superscript& superscript : layout::kSuperscripts) {
      if (superscript.unit != row.name) continue;
      const layout::Control& raised = layout::row(superscript.raised);
      const RECT moved = placeOfRow(raised, widths);
      MoveWindow(control(raised), moved.left, moved.top, moved.right - moved.left, moved.bottom - moved.top, TRUE);
    }
  }
}

void TForm1::setAccessibleName(const layout::Control& row, std::string_view name, std::string_view description) {
  Words& words = words_[rowIndex(row)];
  words.name = name;
  words.description = description;
  if (names_ != nullptr) names_->name(control(row), row, name, description);
}

void TForm1::setToolTip(const layout::Control& row, std::string_view tip) {
  words_[rowIndex(row)].toolTip = tip;
  if (toolTips_ != nullptr) toolTips_->set(control(row), tip);
}

void TForm1::nameControls() {
  if (names_ != nullptr || window_ == nullptr) return;
  if (com_ == nullptr) com_ = std::make_unique<ComApartment>();
  names_ = std::make_unique<AccessibleNames>(*com_);
  for (const layout::Control& row : layout::kForm1) {
    const Words& words = words_[rowIndex(row)];
    names_->name(control(row), row, words.name, words.description);
  }
  // A client may read a control's help from its tool tip.
  giveToolTips();
}

void TForm1::giveToolTips() {
  if (toolTips_ != nullptr || window_ == nullptr) return;
  toolTips_ = std::make_unique<ToolTips>(window_);
  for (const layout::Control& row : layout::kForm1) toolTips_->set(control(row), words_[rowIndex(row)].toolTip);
}

void TForm1::setWindowTitle(std::string_view title) { shell_.showTitle(title); }

void TForm1::setChoices(const menu::Choices& choices) {
  choices_ = choices;
  shell_.showChoices(choices);
}

}  // namespace skarnel::windows
