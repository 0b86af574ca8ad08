// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fields.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "fonts.h"
#include "rounded_figure.h"
#include "screen_reader.h"
#include "text.h"
#include "wide_text.h"

namespace skarnel::windows {
namespace {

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

void setFigureSeparator(char32_t separator) { figureSeparator = separator; }

void makeField(HWND field, bool result) {
  // The fields hold text of any length.
  SendMessageW(field, EM_SETLIMITTEXT, 0, 0);
  subclass(field, result ? Subclassed::ResultField : Subclassed::Field);
  if (result) setResultMargins(field);
}

void watchForReaders(HWND control) { subclass(control, Subclassed::Watched); }

}  // namespace skarnel::windows
