// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

// The IDs of the accessibility interface and its properties are defined here,
// once: initguid.h comes before the header that declares them.
#include <commctrl.h>
#include <initguid.h>
#include <oleacc.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "control_ids.h"
#include "rounded_figure.h"
#include "text.h"

namespace skarnel::windows {
namespace {

bool isClassButton(const layout::Control& row) {
  return row.kind == layout::TButton &&
         std::any_of(kClimbClasses.begin(), kClimbClasses.end(),
                     [&row](const ClimbClass& c) { return index(c.button) == row.number() - 1; });
}

std::wstring clipboardText(HWND owner) {
  std::wstring text;
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      // The clipboard's text ends at its first NUL or at the end of its memory.
      const std::size_t limit = GlobalSize(data) / sizeof(wchar_t);
      text.assign(chars, std::find(chars, chars + limit, L'\0'));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// A pasted text keeps its first line only, as a single-line field holds one
// value: "20\r\n" from a table cell pastes as "20".
void pasteFirstLine(HWND field) {
  if ((GetWindowLongPtrW(field, GWL_STYLE) & ES_READONLY) != 0) return;
  const std::u16string all = fromWide(clipboardText(field));
  const std::wstring line = toWide(text::firstLine(std::u16string_view(all)));
  SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
}

// Where a field's text starts and how much of it fits: the edit control's
// own formatting rectangle, inside its margins.
RECT formatRect(HWND field) {
  RECT r{};
  SendMessageW(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  return r;
}

int textWidth(HDC dc, std::wstring_view text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// The decimal separator of the window's figures: a whole number too wide
// for its field is drawn in the exponent form with it ("1,01E4").
char32_t figureSeparator = U'.';

// A field that is not being edited and whose figure is wider than the field
// is drawn here, rounded to the digits that fit (rounded_figure.h): the edit
// control would show a window on the text that looks whole ("1117" of
// "1117,2", "117,2" after a scroll). The text the field holds stays whole.
// False when the control draws itself.
bool paintRounded(HWND field) {
  if (GetFocus() == field) return false;
  const int length = GetWindowTextLengthW(field);
  if (length == 0) return false;
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(std::max(0, GetWindowTextW(field, text.data(), length + 1))));
  const RECT format = formatRect(field);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0));
  const int room = format.right - format.left;
  // Measured on one memory device context for all fields: most texts fit,
  // and asking each field for a device context of its own at every paint
  // is what the first paint of the window would wait for.
  static HDC const measuring = CreateCompatibleDC(nullptr);
  HGDIOBJ measuringFont = SelectObject(measuring, font);
  const bool fits = textWidth(measuring, text) <= room;
  SelectObject(measuring, measuringFont);
  if (fits) return false;

  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(field, &paint);
  HGDIOBJ old = SelectObject(dc, font);
  const std::u16string whole = fromWide(text);
  const std::wstring shown = toWide(text::fittingText(
      whole, [dc, room](std::u16string_view t) { return textWidth(dc, toWide(t)) <= room; }, figureSeparator));
  // The colours the window gives the field, asked for as the control asks.
  const bool enabled = IsWindowEnabled(field) != FALSE;
  const bool readOnly = (GetWindowLongPtrW(field, GWL_STYLE) & ES_READONLY) != 0;
  SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  SetBkColor(dc, GetSysColor(enabled && !readOnly ? COLOR_WINDOW : COLOR_BTNFACE));
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(GetParent(field), enabled && !readOnly ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                   reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(field)));
  if (brush == nullptr) brush = GetSysColorBrush(enabled && !readOnly ? COLOR_WINDOW : COLOR_BTNFACE);
  RECT client{};
  GetClientRect(field, &client);
  FillRect(dc, &client, brush);
  SetBkMode(dc, TRANSPARENT);
  ExtTextOutW(dc, format.left, format.top, ETO_CLIPPED, &format, shown.c_str(), static_cast<UINT>(shown.size()),
              nullptr);
  SelectObject(dc, old);
  EndPaint(field, &paint);
  return true;
}

// The result fields' text runs from one pixel inside the frame to one pixel
// before it (at 96 dpi), not from the control's own margins, which the
// window font's figures were not designed for: a weight of "1117,2" or
// "10080" fits whole, as in the designed window. Set only on the result
// fields, which are empty at start-up, so the window as it opens is
// unchanged, the caret in the first input field included.
void setResultMargins(HWND field) {
  const int margin = scaled(1, GetDpiForWindow(field));
  SendMessageW(field, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
}

bool onlyControlDown() {
  return GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0;
}

// The window procedure a control came with, and what it is to us.
struct Subclassed {
  WNDPROC own = nullptr;
  enum Kind : unsigned char { Watched, Field, ResultField } kind = Watched;
};

// The edit fields: Ctrl+A selects the whole text, and every way of pasting
// (Ctrl+V, Shift+Insert, the context menu) keeps the first line only.
LRESULT fieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, const Subclassed& subclassed) {
  const auto callOwn = [own = subclassed.own](HWND window, UINT m, WPARAM w, LPARAM l) {
    return CallWindowProcW(own, window, m, w, l);
  };
  switch (message) {
    case WM_PASTE:
      pasteFirstLine(field);
      return 0;
    case WM_KEYDOWN:
      if (wParam == 'A' && onlyControlDown()) {
        SendMessageW(field, EM_SETSEL, 0, -1);
        return 0;
      }
      if (wParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0) {
        pasteFirstLine(field);
        return 0;
      }
      break;
    case WM_CHAR:
      // Ctrl+A and Ctrl+V arrive here as the control characters 1 and 22.
      if (wParam == 0x01) return 0;
      if (wParam == 0x16) {
        pasteFirstLine(field);
        return 0;
      }
      break;
    case WM_PAINT:
      // A WM_PAINT that brings its own device context is a print request.
      if (wParam == 0 && paintRounded(field)) return 0;
      break;
    case WM_SETFOCUS: {
      // Drawn whole again by the control, now that it is being edited.
      const LRESULT result = callOwn(field, message, wParam, lParam);
      InvalidateRect(field, nullptr, TRUE);
      return result;
    }
    case WM_KILLFOCUS: {
      // Left, the field shows its text from the first character again,
      // however far the caret had scrolled it: a weight of 1117,2 must not
      // be left showing "117,2".
      const LRESULT result = callOwn(field, message, wParam, lParam);
      SendMessageW(field, EM_SETSEL, 0, 0);
      SendMessageW(field, EM_SCROLLCARET, 0, 0);
      InvalidateRect(field, nullptr, TRUE);
      return result;
    }
    case WM_SETFONT: {
      // A new font brings the control's own margins back.
      const LRESULT result = callOwn(field, message, wParam, lParam);
      if (subclassed.kind == Subclassed::ResultField) setResultMargins(field);
      return result;
    }
    case WM_GETOBJECT:
      SendMessageW(GetParent(field), kAccessibilityAsked, 0, 0);
      break;
    default:
      break;
  }
  return callOwn(field, message, wParam, lParam);
}

// The window procedures the controls came with. The controls are
// subclassed by hand, not with SetWindowSubclass, which looks its list up in
// the window's properties at every message: under Wine that is a call to
// the server for each message of each of the 90 controls, their first
// paint included.
std::unordered_map<HWND, Subclassed>& ownProcedures() {
  static std::unordered_map<HWND, Subclassed> procedures;
  return procedures;
}

LRESULT CALLBACK subclassedProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& procedures = ownProcedures();
  const auto found = procedures.find(control);
  if (found == procedures.end()) return DefWindowProcW(control, message, wParam, lParam);
  const Subclassed subclassed = found->second;
  if (message == WM_NCDESTROY) procedures.erase(found);
  if (subclassed.kind != Subclassed::Watched) return fieldProc(control, message, wParam, lParam, subclassed);
  if (message == WM_GETOBJECT) SendMessageW(GetParent(control), kAccessibilityAsked, 0, 0);
  return CallWindowProcW(subclassed.own, control, message, wParam, lParam);
}

void subclass(HWND control, Subclassed::Kind kind) {
  auto& procedures = ownProcedures();
  const auto [slot, added] = procedures.emplace(control, Subclassed{nullptr, kind});
  if (!added) return;
  slot->second.own = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&subclassedProc)));
  if (slot->second.own == nullptr) procedures.erase(slot);
}

}  // namespace

std::wstring toWide(std::u16string_view text) { return {text.begin(), text.end()}; }

std::u16string fromWide(std::wstring_view text) {
  std::u16string result(text.size(), u'\0');
  std::transform(text.begin(), text.end(), result.begin(), [](wchar_t c) { return static_cast<char16_t>(c); });
  return result;
}

std::wstring toWide(std::string_view utf8) { return toWide(std::u16string_view(text::toUtf16(utf8))); }

void Fonts::setDpi(UINT dpi) {
  if (dpi == dpi_ && !fonts_.empty()) return;
  clear();
  dpi_ = dpi;
}

HFONT Fonts::font(layout::Font looks) {
  const int pixels = looks.pixels != 0 ? looks.pixels : layout::kForm1Window.fontPixels;
  const auto key = std::make_pair(pixels, looks.bold);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  const std::wstring family = toWide(text::toUtf16(layout::kForm1Window.fontFamily));
  HFONT font = CreateFontW(-MulDiv(pixels, static_cast<int>(dpi_), 96), 0, 0, 0, looks.bold ? FW_BOLD : FW_NORMAL,
                           FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, family.c_str());
  fonts_.emplace(key, font);
  return font;
}

void Fonts::clear() {
  for (const auto& [key, font] : fonts_) DeleteObject(font);
  fonts_.clear();
}

TextWidths::TextWidths() : dc_(CreateCompatibleDC(nullptr)) {}

TextWidths::~TextWidths() {
  if (dc_ == nullptr) return;
  if (original_ != nullptr) SelectObject(dc_, original_);
  DeleteDC(dc_);
}

int TextWidths::of(HFONT font, std::wstring_view text) {
  if (dc_ == nullptr) return 0;
  if (font != selected_) {
    HGDIOBJ previous = SelectObject(dc_, font);
    if (original_ == nullptr) original_ = previous;
    selected_ = font;
  }
  return textWidth(dc_, text);
}

HWND createControl(HWND parent, const layout::Control& row, HFONT font, UINT dpi, TextWidths& widths) {
  // Every control clips the others that lie on top of it: a class button
  // stays visible over the square of its class box.
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  DWORD exStyle = 0;
  const wchar_t* windowClass = L"BUTTON";
  std::wstring caption = toWide(row.caption);
  // Each control is a group of its own, so the arrow keys move no focus:
  // Tab and Shift+Tab do, in the table's order.
  const DWORD focusable = WS_TABSTOP | WS_GROUP;
  switch (row.kind) {
    case layout::TLabel:
      windowClass = L"STATIC";
      // Labels are drawn on the window, beneath everything, each over the
      // others' empty space: the raised "2" after "gr/dm" must not cut off
      // the unit's last letter.
      style &= ~static_cast<DWORD>(WS_CLIPSIBLINGS);
      style |= (spreadsOverBlocks(row, caption) ? SS_OWNERDRAW : SS_LEFTNOWORDWRAP) | SS_NOPREFIX;
      break;
    case layout::TEdit:
      windowClass = L"EDIT";
      style |= focusable | ES_AUTOHSCROLL | ES_LEFT;
      exStyle |= WS_EX_CLIENTEDGE;
      break;
    case layout::TButton:
      style |= focusable | (isClassButton(row) ? BS_OWNERDRAW : BS_PUSHBUTTON);
      break;
    case layout::TCheckBox:
      style |= focusable | BS_AUTOCHECKBOX;
      break;
    case layout::TGroupBox:
      // A separator 9 pixels wide or high: its caption would only show as a
      // sliver of its first letter.
      style |= BS_GROUPBOX;
      caption.clear();
      break;
  }
  const RECT r = placeOf(row, caption, font, dpi, widths);
  HWND control = CreateWindowExW(
      exStyle, windowClass, caption.c_str(), style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId(row))), GetModuleHandleW(nullptr), nullptr);
  if (control == nullptr) return nullptr;
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (row.kind != layout::TEdit) subclass(control, Subclassed::Watched);
  if (row.kind == layout::TEdit) {
    // The fields hold text of any length.
    SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
    const bool result = row.colour == layout::clInfoBk;
    subclass(control, result ? Subclassed::ResultField : Subclassed::Field);
    if (result) setResultMargins(control);
  }
  if (row.kind == layout::TCheckBox && row.colour == layout::clBtnFace) {
    // A themed check box draws its caption in the theme's colour; the class
    // boxes show theirs red or black, so they are drawn the classic way,
    // which takes the colour the window gives. Their square lies beneath
    // the class button anyway.
    SetWindowTheme(control, L"", L"");
  }
  return control;
}

void setFigureSeparator(char32_t separator) { figureSeparator = separator; }

RECT placeOf(const layout::Control& row, std::wstring_view caption, HFONT font, UINT dpi, TextWidths& widths) {
  RECT r{scaled(row.left, dpi), scaled(row.top, dpi), scaled(row.left + row.width, dpi),
         scaled(row.top + row.height, dpi)};
  if (row.kind == layout::TLabel) {
    const int width = widths.of(font, caption);
    if (!spreadsOverBlocks(row, caption) || width > r.right - r.left) r.right = r.left + width;
  }
  return r;
}

layout::Font fontOf(const layout::Control& row) {
  if (row.kind == layout::TGroupBox && row.height <= layout::kForm1Window.fontPixels) return layout::regular(1);
  return row.font;
}

bool spreadsOverBlocks(const layout::Control& row, std::wstring_view caption) {
  return row.kind == layout::TLabel && caption.find(L"  ") != std::wstring_view::npos;
}

void drawSpreadLabel(const DRAWITEMSTRUCT& item, std::wstring_view caption, COLORREF text) {
  const auto length = static_cast<int>(caption.size());
  if (length == 0) return;
  HGDIOBJ old = SelectObject(item.hDC, reinterpret_cast<HGDIOBJ>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
  // Where each character ends in the font, and the room left over: shared
  // out over the gaps between the characters, a pixel at a time.
  std::vector<int> ends(caption.size());
  SIZE natural{};
  GetTextExtentExPointW(item.hDC, caption.data(), length, 0, nullptr, ends.data(), &natural);
  const int room = std::max(0, static_cast<int>(item.rcItem.right - item.rcItem.left - natural.cx));
  std::vector<int> advances(caption.size());
  for (int i = 0; i < length; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const int own = ends[at] - (i == 0 ? 0 : ends[at - 1]);
    const int gaps = length - 1;
    advances[at] = own + (i < gaps ? (i + 1) * room / gaps - i * room / gaps : 0);
  }
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
  SetTextColor(item.hDC, text);
  SetBkMode(item.hDC, TRANSPARENT);
  ExtTextOutW(item.hDC, item.rcItem.left, item.rcItem.top, 0, nullptr, caption.data(), static_cast<UINT>(length),
              advances.data());
  SelectObject(item.hDC, old);
}

HTHEME ButtonTheme::of(HWND button) {
  if (!opened_) {
    theme_ = OpenThemeData(button, L"BUTTON");
    opened_ = true;
  }
  return theme_;
}

void ButtonTheme::close() {
  if (theme_ != nullptr) CloseThemeData(theme_);
  theme_ = nullptr;
  opened_ = false;
}

void drawClassButton(const DRAWITEMSTRUCT& item, bool ticked, UINT dpi, HTHEME theme) {
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  RECT face = item.rcItem;
  // The square two pixels inside the button's edge, so its frame and focus
  // stay visible around it.
  RECT inside = face;
  InflateRect(&inside, -scaled(2, dpi), -scaled(2, dpi));
  SIZE square{scaled(13, dpi), scaled(13, dpi)};
  if (theme != nullptr) {
    const int pushState = disabled ? PBS_DISABLED : pressed ? PBS_PRESSED : PBS_NORMAL;
    if (IsThemeBackgroundPartiallyTransparent(theme, BP_PUSHBUTTON, pushState)) {
      DrawThemeParentBackground(item.hwndItem, item.hDC, &face);
    }
    DrawThemeBackground(theme, item.hDC, BP_PUSHBUTTON, pushState, &face, nullptr);
    GetThemePartSize(theme, item.hDC, BP_CHECKBOX, CBS_UNCHECKEDNORMAL, nullptr, TS_DRAW, &square);
  } else {
    DrawFrameControl(item.hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0u));
  }
  square.cx = std::min<LONG>(square.cx, inside.right - inside.left);
  square.cy = std::min<LONG>(square.cy, inside.bottom - inside.top);
  RECT box{inside.left + (inside.right - inside.left - square.cx) / 2,
           inside.top + (inside.bottom - inside.top - square.cy) / 2, 0, 0};
  box.right = box.left + square.cx;
  box.bottom = box.top + square.cy;
  if (theme != nullptr) {
    int state = ticked ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL;
    if (disabled)
      state = ticked ? CBS_CHECKEDDISABLED : CBS_UNCHECKEDDISABLED;
    else if (pressed)
      state = ticked ? CBS_CHECKEDPRESSED : CBS_UNCHECKEDPRESSED;
    DrawThemeBackground(theme, item.hDC, BP_CHECKBOX, state, &box, nullptr);
  } else {
    DrawFrameControl(item.hDC, &box, DFC_BUTTON,
                     DFCS_BUTTONCHECK | (ticked ? DFCS_CHECKED : 0u) | (disabled ? DFCS_INACTIVE : 0u));
  }
  if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0) {
    RECT focus = face;
    InflateRect(&focus, -scaled(1, dpi) - 1, -scaled(1, dpi) - 1);
    DrawFocusRect(item.hDC, &focus);
  }
}

AccessibleNames::AccessibleNames(const ComApartment& com) {
  void* services = nullptr;
  if (SUCCEEDED(com.create(CLSID_AccPropServices, IID_IAccPropServices, &services))) {
    services_ = static_cast<IAccPropServices*>(services);
  }
}

AccessibleNames::~AccessibleNames() {
  if (services_ != nullptr) services_->Release();
}

void AccessibleNames::set(HWND control, const GUID& property, std::string_view utf8) {
  if (services_ == nullptr) return;
  if (utf8.empty()) {
    // Read by its caption again, as after a change of language.
    const MSAAPROPID props[] = {property};
    (void)services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, props, 1);
    return;
  }
  const std::wstring words = toWide(utf8);
  // Some systems take no names (E_NOTIMPL); the control then keeps its caption.
  (void)services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property, words.c_str());
}

void AccessibleNames::name(HWND control, const layout::Control& row, std::string_view name,
                           std::string_view description) {
  if (row.kind == layout::TGroupBox) {
    // Read as a separator without a name.
    if (services_ == nullptr) return;
    // Initialised as VariantInit would, which would load a DLL of its own.
    VARIANT role{};
    role.vt = VT_I4;
    role.lVal = ROLE_SYSTEM_SEPARATOR;
    (void)services_->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_ROLE, role);
    return;
  }
  set(control, PROPID_ACC_NAME, name);
  if (row.kind == layout::TEdit) set(control, PROPID_ACC_DESCRIPTION, description);
}

void ToolTips::set(HWND control, std::string_view tip) {
  if (tooltip_ == nullptr && tip.empty()) return;
  if (tooltip_ == nullptr) {
    tooltip_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent_, nullptr, GetModuleHandleW(nullptr),
                               nullptr);
  }
  if (tooltip_ == nullptr) return;
  std::wstring words = toWide(tip);
  TOOLINFOW info{};
  info.cbSize = sizeof(info);
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = parent_;
  info.uId = reinterpret_cast<UINT_PTR>(control);
  // A tool already there takes its new words; one no longer wanted goes.
  // Asked without a text, so that none is copied into words.
  const bool there = SendMessageW(tooltip_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)) != FALSE;
  info.lpszText = words.data();
  if (tip.empty()) {
    if (there) SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  } else {
    SendMessageW(tooltip_, there ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
}

contrast::Rgb rgbOf(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }
COLORREF colorRefOf(contrast::Rgb c) { return RGB(c.r, c.g, c.b); }

COLORREF readableOn(contrast::Rgb fixed, COLORREF background) {
  HIGHCONTRASTW highContrast{};
  highContrast.cbSize = sizeof(highContrast);
  const bool high = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(highContrast), &highContrast, 0) != FALSE &&
                    (highContrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
  const contrast::Rgb back = rgbOf(background);
  // On a light desktop the designed colours stand as designed (pure red for
  // the selected class), as on Linux; a dark or high-contrast desktop gets
  // shades of them that read on its background.
  const bool dark = contrast::isDark(back, rgbOf(GetSysColor(COLOR_WINDOWTEXT)));
  if (!high && !dark) return colorRefOf(fixed);
  return colorRefOf(contrast::readableShade(fixed, back));
}

}  // namespace skarnel::windows
