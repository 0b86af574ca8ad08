// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cwchar>

#include "calculation.h"
#include "control_ids.h"
#include "dispatch.h"
#include "form_actions.h"
#include "text.h"

namespace skarnel::windows {
namespace {

// Not WS_CLIPCHILDREN: a group box leaves its inside to the window's
// background, which the window then paints beneath it.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;

std::size_t rowIndex(const layout::Control& row) { return static_cast<std::size_t>(&row - layout::kForm1.data()); }

const ClimbClass* climbClassOf(Button b) {
  const auto* c =
      std::find_if(kClimbClasses.begin(), kClimbClasses.end(), [b](const ClimbClass& k) { return k.button == b; });
  return c == kClimbClasses.end() ? nullptr : c;
}

const ClimbClass* climbClassOf(CheckBox b) {
  const auto* c =
      std::find_if(kClimbClasses.begin(), kClimbClasses.end(), [b](const ClimbClass& k) { return k.box == b; });
  return c == kClimbClasses.end() ? nullptr : c;
}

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

bool TForm1::registerClass(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = windowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kWindowClass;
  // Icon 1 of the resources, in the sizes of the title bar and of Alt+Tab.
  wc.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                           GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
  wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  return RegisterClassExW(&wc) != 0;
}

HWND TForm1::create(HINSTANCE instance) {
  const layout::Window& design = layout::kForm1Window;
  const std::wstring caption = toWide(design.caption);
  const UINT systemDpi = GetDpiForSystem();
  RECT outer{0, 0, scaled(design.clientWidth, systemDpi), scaled(design.clientHeight, systemDpi)};
  AdjustWindowRectExForDpi(&outer, kWindowStyle, FALSE, 0, systemDpi);
  errors_.setOwner(nullptr);
  CreateWindowExW(0, kWindowClass, caption.c_str(), kWindowStyle, design.left, design.top, outer.right - outer.left,
                  outer.bottom - outer.top, nullptr, nullptr, instance, this);
  if (window_ == nullptr) return nullptr;
  // The window may have opened on a screen of another dpi than the system's.
  RECT client{0, 0, scaled(design.clientWidth, dpi_), scaled(design.clientHeight, dpi_)};
  AdjustWindowRectExForDpi(&client, kWindowStyle, FALSE, 0, dpi_);
  SetWindowPos(window_, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  errors_.setOwner(window_);
  // Built and not yet shown: the window opens in electric mode.
  dispatch(errors_, [this] { FormCreate(*this); });
  return window_;
}

LRESULT CALLBACK TForm1::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // No C++ exception may unwind through Windows' own frames.
  try {
    return form->handle(message, wParam, lParam);
  } catch (...) {
    showError(form->errors_, std::current_exception());
    return 0;
  }
}

LRESULT TForm1::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      onCreate();
      return 0;
    case WM_ACTIVATE:
      onActivate(LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0);
      return 0;
    case WM_SETFOCUS:
      onActivate(true);
      return 0;
    case WM_COMMAND:
      onCommand(GET_WM_COMMAND_ID(wParam, lParam), GET_WM_COMMAND_HWND(wParam, lParam),
                GET_WM_COMMAND_CMD(wParam, lParam));
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      if (LRESULT brush = onControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam))) return brush;
      break;
    case WM_DRAWITEM:
      onDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_DPICHANGED:
      onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_SETTINGCHANGE:
      onSettingChange(reinterpret_cast<const wchar_t*>(lParam));
      if (wParam == SPI_SETHIGHCONTRAST) onSysColourChange();
      break;
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
      onSysColourChange();
      break;
    case WM_GETMINMAXINFO:
      onGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void TForm1::onCreate() {
  dpi_ = GetDpiForWindow(window_);
  fonts_.setDpi(dpi_);
  readDecimalSeparator(false);
  createControls();
}

void TForm1::createControls() {
  AccessibleNames names;
  for (const layout::Control& row : layout::kForm1) {
    HWND c = createControl(window_, row, fonts_.font(fontOf(row)), dpi_);
    if (c == nullptr) throw std::runtime_error("Windows made no control " + std::string(row.name));
    // Each control lies on top of those created before it: the labels at the
    // bottom, each class button over the square of its class box.
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    controls_[rowIndex(row)] = c;
    names.name(window_, c, row);
  }
}

void TForm1::placeControls() {
  HDWP positions = BeginDeferWindowPos(static_cast<int>(controls_.size()));
  for (const layout::Control& row : layout::kForm1) {
    HWND c = control(row);
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.font(fontOf(row))), FALSE);
    const RECT r = placeOf(c, row, dpi_);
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
  // The class "sehr gut" is selected when the window is first activated, and
  // never again: coming back to the window must not undo the user's choice.
  if (!activated_) {
    activated_ = true;
    runHandler(kActivationButton);
  }
  HWND target = lastFocus_;
  if (target == nullptr || !IsWindowVisible(target) || !IsWindowEnabled(target)) target = control(Edit::Edit1);
  if (GetFocus() != target) SetFocus(target);
}

void TForm1::onCommand(int id, HWND /*control*/, UINT code) {
  const layout::Control* row = rowOfId(id);
  if (row == nullptr || code != BN_CLICKED) return;
  if (row->kind == layout::TButton) {
    runHandler(buttonAt(row->number() - 1));
  } else if (row->kind == layout::TCheckBox) {
    // A class box ticked by hand, through its caption: its class button shows
    // it.
    if (const ClimbClass* c = climbClassOf(checkBoxAt(row->number() - 1)))
      InvalidateRect(control(c->button), nullptr, FALSE);
  }
}

LRESULT TForm1::onControlColour(HDC dc, HWND c) {
  const layout::Control* row = rowOfId(GetDlgCtrlID(c));
  if (row == nullptr) return 0;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);
  switch (row->kind) {
    case layout::TEdit: {
      if (row->colour != layout::clInfoBk) return 0;
      const COLORREF info = GetSysColor(COLOR_INFOBK);
      SetTextColor(dc, readableOn(rgbOf(windowText), info));
      SetBkColor(dc, info);
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_INFOBK));
    }
    case layout::TLabel:
      // The window has painted its face beneath: a label draws its letters only.
      SetTextColor(dc, readableOn(row->colour == layout::clBlue ? contrast::kBlue : rgbOf(windowText), face));
      SetBkMode(dc, TRANSPARENT);
      return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    case layout::TCheckBox: {
      const Colour colour = captionColours_[static_cast<std::size_t>(row->number() - 1)];
      const contrast::Rgb fixed = colour == Colour::Red     ? contrast::kRed
                                  : colour == Colour::Black ? contrast::kBlack
                                                            : rgbOf(windowText);
      SetTextColor(dc, readableOn(fixed, face));
      break;
    }
    case layout::TButton:
    case layout::TGroupBox:
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      break;
  }
  SetBkColor(dc, face);
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

void TForm1::onDrawItem(const DRAWITEMSTRUCT& item) {
  const layout::Control* row = rowOfId(static_cast<int>(item.CtlID));
  if (row == nullptr) return;
  if (row->kind == layout::TLabel) {
    drawSpreadLabel(item, *row, readableOn(rgbOf(GetSysColor(COLOR_WINDOWTEXT)), GetSysColor(COLOR_BTNFACE)));
    return;
  }
  if (row->kind != layout::TButton) return;
  if (const ClimbClass* c = climbClassOf(buttonAt(row->number() - 1))) drawClassButton(item, checked(c->box), dpi_);
}

void TForm1::onDpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  fonts_.setDpi(dpi);
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  placeControls();
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TForm1::onGetMinMaxInfo(MINMAXINFO& limits) const {
  // The window may always take its designed size, also where the system
  // takes the screen for smaller than that.
  if (window_ == nullptr) return;
  RECT outer{0, 0, scaled(layout::kForm1Window.clientWidth, dpi_), scaled(layout::kForm1Window.clientHeight, dpi_)};
  AdjustWindowRectExForDpi(&outer, kWindowStyle, FALSE, 0, dpi_);
  limits.ptMaxTrackSize.x = std::max(limits.ptMaxTrackSize.x, outer.right - outer.left);
  limits.ptMaxTrackSize.y = std::max(limits.ptMaxTrackSize.y, outer.bottom - outer.top);
}

void TForm1::onSettingChange(const wchar_t* area) {
  // The regional settings changed: numbers are read and written with the new
  // separator.
  if (area != nullptr && std::wcscmp(area, L"intl") == 0) readDecimalSeparator(true);
}

void TForm1::onSysColourChange() {
  // The system brushes follow the new colours themselves; the controls are
  // told, and everything is painted again with them.
  for (HWND c : controls_) SendMessageW(c, WM_SYSCOLORCHANGE, 0, 0);
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void TForm1::readDecimalSeparator(bool changed) {
  wchar_t decimal[16]{};
  DWORD size = sizeof(decimal);
  // After a change, the user's own choice is read where the regional settings
  // keep it: a running program's GetLocaleInfoEx may go on answering what it
  // read first (Wine keeps it for the life of the process).
  const bool fromUser = changed && RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal",
                                                RRF_RT_REG_SZ, nullptr, decimal, &size) == ERROR_SUCCESS;
  if (!fromUser && GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 16) == 0) decimal[0] = L'\0';
  const char32_t separator = text::decimalSeparatorFrom(fromWide(decimal));
  if (!changed) {
    settings_.decimalSeparator = separator;
    return;
  }
  // The figures already in the fields are rewritten with the new separator,
  // so that the next "rechnen", which reads the EWD result back, reads what
  // the window shows instead of stopping at a figure of the old setting.
  dispatch(errors_, [this, separator] { changeSeparator(*this, settings_, separator); });
}

void TForm1::runHandler(Button b) noexcept {
  dispatch(errors_, [this, b] { buttonClick(*this, b, settings_); });
}

bool TForm1::preTranslate(const MSG& message) {
  if (message.message != WM_KEYDOWN || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) return false;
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

std::string TForm1::text(Edit e) const {
  HWND field = control(e);
  std::wstring buffer(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
  const int n = GetWindowTextW(field, buffer.data(), static_cast<int>(buffer.size()));
  buffer.resize(static_cast<std::size_t>(std::max(n, 0)));
  return text::toUtf8(fromWide(buffer));
}

void TForm1::setText(Edit e, std::string_view text) {
  HWND field = control(e);
  const std::wstring wide = toWide(text);
  SetWindowTextW(field, wide.c_str());
  // A text the program writes is shown from its first character, where the
  // digits that matter are.
  SendMessageW(field, EM_SETSEL, 0, 0);
  SendMessageW(field, EM_SCROLLCARET, 0, 0);
}

void TForm1::setEnabled(Edit e, bool enabled) { EnableWindow(control(e), enabled ? TRUE : FALSE); }
void TForm1::setVisible(Edit e, bool visible) { ShowWindow(control(e), visible ? SW_SHOWNA : SW_HIDE); }

bool TForm1::checked(CheckBox b) const { return SendMessageW(control(b), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TForm1::setChecked(CheckBox b, bool checked) {
  SendMessageW(control(b), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (const ClimbClass* c = climbClassOf(b)) InvalidateRect(control(c->button), nullptr, FALSE);
}

void TForm1::setCaptionColour(CheckBox b, Colour c) {
  auto& colour = captionColours_[static_cast<std::size_t>(index(b))];
  if (colour == c) return;
  colour = c;
  InvalidateRect(control(b), nullptr, TRUE);
}

void TForm1::click(Button b) { runHandler(b); }

}  // namespace skarnel::windows
