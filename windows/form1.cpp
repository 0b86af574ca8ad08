// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlwapi.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <cwchar>
#include <optional>
#include <stdexcept>

#include "about_box.h"
#include "choices.h"
#include "control_ids.h"
#include "form_actions.h"
#include "help_sections.h"
#include "text.h"

namespace skarnel::windows {
namespace {

// Not WS_CLIPCHILDREN: a group box leaves its inside to the window's
// background, which the window then paints beneath it.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;

std::size_t rowIndex(const layout::Control& row) { return static_cast<std::size_t>(&row - layout::kForm1.data()); }

std::optional<Button> buttonOf(const layout::Control& row) {
  if (row.kind != layout::TButton) return std::nullopt;
  return buttonAt(row.number() - 1);
}

std::wstring menuText(texts::Id id, Language language) { return toWide(texts::text(id, language)); }

// The bar: "Ansicht" with the language and the units as two groups of radio
// items, "Hilfe" with the guide and the About box. Texts come with
// setChoices.
HMENU buildMenu() {
  HMENU bar = CreateMenu();
  HMENU view = CreatePopupMenu();
  HMENU help = CreatePopupMenu();
  if (bar == nullptr || view == nullptr || help == nullptr) throw std::runtime_error("Windows made no menu");
  const auto add = [](HMENU menu, UINT id, bool radio) {
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
    item.fType = MFT_STRING | (radio ? MFT_RADIOCHECK : 0u);
    item.wID = id;
    wchar_t empty[] = L"";
    item.dwTypeData = empty;
    InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &item);
  };
  add(view, kMenuGerman, true);
  add(view, kMenuEnglish, true);
  AppendMenuW(view, MF_SEPARATOR, 0, nullptr);
  add(view, kMenuMetric, true);
  add(view, kMenuImperial, true);
  add(help, kMenuGuide, false);
  AppendMenuW(help, MF_SEPARATOR, 0, nullptr);
  add(help, kMenuAbout, false);
  AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(view), L"");
  AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(help), L"");
  return bar;
}

void setItemText(HMENU menu, UINT item, bool byPosition, const std::wstring& text) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_STRING;
  std::wstring copy = text;
  info.dwTypeData = copy.data();
  SetMenuItemInfoW(menu, item, byPosition ? TRUE : FALSE, &info);
}

// The folder skarnel.exe lies in, as a file URL ending in "/": the guide is
// installed beside it. Every byte outside the unreserved characters of a URL
// is written %XX, so "Program Files" and any letter of a user's name pass.
std::wstring programFolderUrl() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  path.erase(path.find_last_of(L"\\/") + 1);
  std::replace(path.begin(), path.end(), L'\\', L'/');
  const std::string utf8 = text::toUtf8(fromWide(path));
  std::string url = "file:///";
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) != 0 || c == '/' || c == ':' || c == '-' || c == '.' || c == '_' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return toWide(url);
}

// Hands url to the user's browser: its command for http, with the URL in
// place of "%1". A file URL given to the shell as it stands would be opened
// as the file, without the section after "#".
void openInBrowser(HWND owner, const std::wstring& url) {
  wchar_t command[2048]{};
  DWORD size = 2048;
  if (FAILED(assocQueryString(ASSOCF_NONE, ASSOCSTR_COMMAND, L"http", L"open", command, &size))) {
    (void)shellExecute(owner, L"open", url.c_str(), nullptr);
    return;
  }
  std::wstring line = command;
  std::wstring program;
  std::size_t rest = 0;
  if (!line.empty() && line[0] == L'"') {
    const std::size_t end = line.find(L'"', 1);
    program = line.substr(1, end == std::wstring::npos ? std::wstring::npos : end - 1);
    rest = end == std::wstring::npos ? line.size() : end + 1;
  } else {
    rest = std::min(line.find(L' '), line.size());
    program = line.substr(0, rest);
  }
  std::wstring parameters = line.substr(rest);
  bool placed = false;
  for (const std::wstring_view mark : {L"%1", L"%L", L"%l"}) {
    for (std::size_t at = parameters.find(mark); at != std::wstring::npos; at = parameters.find(mark, at)) {
      parameters.replace(at, mark.size(), url);
      at += url.size();
      placed = true;
    }
  }
  if (!placed) parameters += L" \"" + url + L"\"";
  (void)shellExecute(owner, nullptr, program.c_str(), parameters.c_str());
}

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

TForm1::TForm1(ErrorBox& errors, Language language, UnitSystem units)
    : errors_(errors), language_(language), units_(units) {}

TForm1::~TForm1() {
  // A menu the window never took is still ours.
  if (menu_ != nullptr && (window_ == nullptr || GetMenu(window_) != menu_)) DestroyMenu(menu_);
}

SIZE TForm1::outerSize(UINT dpi) const {
  RECT outer{0, 0, scaled(layout::kForm1Window.clientWidth, dpi), scaled(layout::kForm1Window.clientHeight, dpi)};
  // The window grows by its menu bar; the client area stays as designed.
  AdjustWindowRectExForDpi(&outer, kWindowStyle, TRUE, 0, dpi);
  return {outer.right - outer.left, outer.bottom - outer.top};
}

HWND TForm1::create(HINSTANCE instance) {
  const layout::Window& design = layout::kForm1Window;
  const std::wstring caption = toWide(design.caption);
  try {
    menu_ = buildMenu();
  } catch (const std::exception&) {
    return nullptr;
  }
  setChoices(language_, units_);
  const SIZE outer = outerSize(GetDpiForSystem());
  errors_.setOwner(nullptr);
  if (CreateWindowExW(0, kWindowClass, caption.c_str(), kWindowStyle, design.left, design.top, outer.cx, outer.cy,
                      nullptr, menu_, instance, this) == nullptr) {
    // Destroyed with the window, if there was one.
    if (window_ != nullptr) menu_ = nullptr;
    window_ = nullptr;
    return nullptr;
  }
  // The window may have opened on a screen of another dpi than the system's.
  const SIZE sized = outerSize(dpi_);
  SetWindowPos(window_, nullptr, 0, 0, sized.cx, sized.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  errors_.setOwner(window_);
  // Built and not yet shown: every word in the window's language, then
  // electric mode.
  controller_->created();
  complete_ = true;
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
      // -1: CreateWindowEx fails, rather than a window with controls missing.
      return onCreate() ? 0 : -1;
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
    case WM_GETOBJECT:
      // A client asks for the window's accessible object: every control has
      // its name before the answer.
      nameControls();
      break;
    case kAccessibilityAsked:
      nameControls();
      return 0;
    case WM_GETMINMAXINFO:
      onGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_DESTROY:
      // A window that failed while being made ends no loop: its message box
      // is yet to be shown.
      if (complete_) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

bool TForm1::onCreate() {
  try {
    dpi_ = GetDpiForWindow(window_);
    fonts_.setDpi(dpi_);
    FormatSettings settings;
    settings.decimalSeparator = readDecimalSeparator(false);
    setFigureSeparator(settings.decimalSeparator);
    createControls();
    controller_ = std::make_unique<FormController>(*this, errors_, settings, language_, units_);
    return true;
  } catch (...) {
    // The caller says so, once: the window is not made.
    return false;
  }
}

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
  if (control == nullptr) {
    onMenu(id);
    return;
  }
  const layout::Control* row = rowOfId(id);
  if (row == nullptr || controller_ == nullptr) return;
  switch (row->kind) {
    case layout::TEdit:
      // Typing, pasting and cutting; not the program's own writing.
      if (code == EN_CHANGE && !writing_) {
        const Edit e = editAt(row->number() - 1);
        controller_->typed(e, fieldText(e));
      }
      break;
    case layout::TButton:
      if (code == BN_CLICKED) controller_->press(buttonAt(row->number() - 1));
      break;
    case layout::TCheckBox:
      if (code == BN_CLICKED) {
        // Ticked by hand, through its caption: only the box changes, and its
        // class button shows it.
        const CheckBox b = checkBoxAt(row->number() - 1);
        controller_->ticked(b, SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
        if (const std::optional<Button> button = classButtonOf(b)) InvalidateRect(this->control(*button), nullptr, FALSE);
      }
      break;
    default:
      break;
  }
}

void TForm1::onMenu(int id) {
  if (controller_ == nullptr) return;
  switch (id) {
    case kMenuGerman:
    case kMenuEnglish:
      controller_->chooseLanguage(id == kMenuEnglish ? Language::English : Language::German);
      writeChoices(controller_->preferences());
      break;
    case kMenuMetric:
    case kMenuImperial:
      controller_->chooseUnits(id == kMenuImperial ? UnitSystem::Imperial : UnitSystem::Metric);
      writeChoices(controller_->preferences());
      break;
    case kMenuGuide:
      openGuide(false);
      break;
    case kMenuAbout:
      showAbout();
      break;
    default:
      break;
  }
}

void TForm1::openGuide(bool atFocus) {
  std::string_view anchor = help::kTopAnchor;
  if (atFocus) {
    HWND focus = GetFocus();
    const layout::Control* row = focus != nullptr && IsChild(window_, focus) ? rowOfId(GetDlgCtrlID(focus)) : nullptr;
    if (row != nullptr) anchor = help::anchorFor(row->name);
  }
  const std::string_view guide = help::guidePage(language_);
  // The shell's handlers may be COM objects.
  if (com_ == nullptr) com_ = std::make_unique<ComApartment>();
  openInBrowser(window_, programFolderUrl() + toWide(help::location(guide, anchor)));
}

void TForm1::showAbout() {
  const std::wstring title = menuText(texts::Id::AboutTitle, language_);
  const std::wstring body = toWide(texts::aboutText(language_, SKARNEL_VERSION, texts::kSourceAddress));
  const std::wstring guide = toWide(texts::withoutMnemonic(texts::text(texts::Id::AboutGuide, language_)));
  if (showAboutBox(window_, title, body, guide)) openGuide(false);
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
      const Colour colour = controller_ != nullptr ? controller_->captionColour(checkBoxAt(row->number() - 1))
                                                   : Colour::WindowText;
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
    drawSpreadLabel(item, captions_[rowIndex(*row)], readableOn(rgbOf(GetSysColor(COLOR_WINDOWTEXT)), GetSysColor(COLOR_BTNFACE)));
    return;
  }
  const std::optional<Button> button = buttonOf(*row);
  if (!button || controller_ == nullptr) return;
  if (const std::optional<CheckBox> box = classBoxOf(*button)) {
    drawClassButton(item, controller_->checked(*box), dpi_, buttonTheme_.of(item.hwndItem));
  }
}

void TForm1::onDpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  fonts_.setDpi(dpi);
  buttonTheme_.close();
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  placeControls();
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TForm1::onGetMinMaxInfo(MINMAXINFO& limits) const {
  // The window may always take its designed size, also where the system
  // takes the screen for smaller than that.
  if (window_ == nullptr) return;
  const SIZE outer = outerSize(dpi_);
  limits.ptMaxTrackSize.x = std::max(limits.ptMaxTrackSize.x, outer.cx);
  limits.ptMaxTrackSize.y = std::max(limits.ptMaxTrackSize.y, outer.cy);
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

char32_t TForm1::readDecimalSeparator(bool changed) const {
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
  if (toolTips_ == nullptr && message.message == WM_MOUSEMOVE &&
      (message.hwnd == window_ || IsChild(window_, message.hwnd))) {
    giveToolTips();
  }
  if (message.message != WM_KEYDOWN || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) return false;
  const bool alt = GetKeyState(VK_MENU) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  if (message.wParam == VK_F1 && !alt && !ctrl && GetKeyState(VK_SHIFT) >= 0) {
    // The guide at the section of the focused control.
    openGuide(true);
    return true;
  }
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

void TForm1::setWindowTitle(std::string_view title) {
  const std::wstring wide = toWide(title);
  SetWindowTextW(window_, wide.c_str());
}

void TForm1::setChoices(Language language, UnitSystem units) {
  language_ = language;
  units_ = units;
  if (menu_ == nullptr) return;
  HMENU view = GetSubMenu(menu_, 0);
  HMENU help = GetSubMenu(menu_, 1);
  setItemText(menu_, 0, true, menuText(texts::Id::MenuView, language));
  setItemText(menu_, 1, true, menuText(texts::Id::MenuHelp, language));
  setItemText(view, kMenuGerman, false, menuText(texts::Id::MenuGerman, language));
  setItemText(view, kMenuEnglish, false, menuText(texts::Id::MenuEnglish, language));
  setItemText(view, kMenuMetric, false, menuText(texts::Id::MenuMetric, language));
  setItemText(view, kMenuImperial, false, menuText(texts::Id::MenuImperial, language));
  setItemText(help, kMenuGuide, false, menuText(texts::Id::MenuGuide, language) + L"\tF1");
  setItemText(help, kMenuAbout, false, menuText(texts::Id::MenuAbout, language));
  CheckMenuRadioItem(view, kMenuGerman, kMenuEnglish, language == Language::English ? kMenuEnglish : kMenuGerman,
                     MF_BYCOMMAND);
  CheckMenuRadioItem(view, kMenuMetric, kMenuImperial, units == UnitSystem::Imperial ? kMenuImperial : kMenuMetric,
                     MF_BYCOMMAND);
  if (window_ == nullptr || !complete_) return;
  DrawMenuBar(window_);
  // Captions of another length leave the old letters on the window's face.
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace skarnel::windows
