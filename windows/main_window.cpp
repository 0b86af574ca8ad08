// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include <shellapi.h>
#include <shlwapi.h>
#include <windowsx.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "about_box.h"
#include "choices.h"
#include "help_sections.h"
#include "screen_reader.h"
#include "text.h"
#include "texts.h"
#include "wide_text.h"

namespace skarnel::windows {
namespace {

// Not WS_CLIPCHILDREN: a group box leaves its inside to the window's
// background, which the window then paints beneath it.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;

std::wstring menuText(texts::Id id, Language language) { return toWide(texts::text(id, language)); }

// The bar of ui/menu.h, its radio items marked as such. Texts come with
// showChoices.
HMENU buildMenu() {
  HMENU bar = CreateMenu();
  if (bar == nullptr) throw std::runtime_error("Windows made no menu");
  for (const menu::Menu& shown : menu::kMenuBar) {
    HMENU popup = CreatePopupMenu();
    if (popup == nullptr) {
      DestroyMenu(bar);
      throw std::runtime_error("Windows made no menu");
    }
    for (const menu::Item& entry : shown.items) {
      if (entry.separatorBefore) AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
      MENUITEMINFOW item{};
      item.cbSize = sizeof(item);
      item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
      item.fType = MFT_STRING | (entry.group != menu::Group::None ? MFT_RADIOCHECK : 0u);
      item.wID = static_cast<UINT>(commandId(entry.command));
      wchar_t empty[] = L"";
      item.dwTypeData = empty;
      InsertMenuItemW(popup, GetMenuItemCount(popup), TRUE, &item);
    }
    AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), L"");
  }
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

}  // namespace

bool MainWindow::registerClass(HINSTANCE instance) {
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

MainWindow::MainWindow(ErrorBox& errors, const menu::Choices& choices)
    : errors_(errors), form_(*this, errors, choices), choices_(choices) {}

MainWindow::~MainWindow() {
  // A menu the window never took is still ours.
  if (menu_ != nullptr && (window_ == nullptr || GetMenu(window_) != menu_)) DestroyMenu(menu_);
}

SIZE MainWindow::outerSize(UINT dpi) const {
  RECT outer{0, 0, scaled(layout::kForm1Window.clientWidth, dpi), scaled(layout::kForm1Window.clientHeight, dpi)};
  // The window grows by its menu bar; the client area stays as designed.
  AdjustWindowRectExForDpi(&outer, kWindowStyle, TRUE, 0, dpi);
  return {outer.right - outer.left, outer.bottom - outer.top};
}

HWND MainWindow::create(HINSTANCE instance) {
  const layout::Window& design = layout::kForm1Window;
  const std::wstring caption = toWide(design.caption);
  try {
    menu_ = buildMenu();
  } catch (const std::exception&) {
    return nullptr;
  }
  showChoices(choices_);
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
  form_.created();
  complete_ = true;
  return window_;
}

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* shell = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    shell->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(shell));
  }
  auto* shell = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (shell == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // No C++ exception may unwind through Windows' own frames.
  try {
    return shell->handle(message, wParam, lParam);
  } catch (...) {
    showError(shell->errors_, std::current_exception());
    return 0;
  }
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      dpi_ = GetDpiForWindow(window_);
      // -1: CreateWindowEx fails, rather than a window with controls missing.
      return form_.create(window_) ? 0 : -1;
    case WM_ACTIVATE:
      form_.onActivate(LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0);
      return 0;
    case WM_SETFOCUS:
      form_.onActivate(true);
      return 0;
    case WM_COMMAND:
      if (GET_WM_COMMAND_HWND(wParam, lParam) == nullptr) {
        onMenu(GET_WM_COMMAND_ID(wParam, lParam));
      } else {
        form_.onCommand(GET_WM_COMMAND_ID(wParam, lParam), GET_WM_COMMAND_HWND(wParam, lParam),
                        GET_WM_COMMAND_CMD(wParam, lParam));
      }
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      if (LRESULT brush = form_.onControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam))) {
        return brush;
      }
      break;
    case WM_DRAWITEM:
      form_.onDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_DPICHANGED:
      onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_SETTINGCHANGE:
      form_.onSettingChange(reinterpret_cast<const wchar_t*>(lParam));
      if (wParam == SPI_SETHIGHCONTRAST) form_.onSysColourChange();
      break;
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
      form_.onSysColourChange();
      break;
    case WM_GETOBJECT:
      // A client asks for the window's accessible object: every control has
      // its name before the answer.
      form_.nameControls();
      break;
    case kAccessibilityAsked:
      form_.nameControls();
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

void MainWindow::onMenu(int id) {
  FormController* controller = form_.controller();
  if (controller == nullptr || id < kMenuIdBase || id >= kMenuIdBase + static_cast<int>(menu::kCommandCount)) return;
  const auto command = static_cast<menu::Command>(id - kMenuIdBase);
  switch (command) {
    case menu::Command::German:
    case menu::Command::English:
      controller->chooseLanguage(menu::languageOf(command));
      writeChoices(controller->preferences());
      break;
    case menu::Command::Metric:
    case menu::Command::Imperial:
      controller->chooseUnits(menu::unitsOf(command));
      writeChoices(controller->preferences());
      break;
    case menu::Command::NiCd:
    case menu::Command::LiPo:
    case menu::Command::LiFePO4:
    case menu::Command::LiIon:
      controller->choosePack(menu::packOf(command));
      writeChoices(controller->preferences());
      break;
    case menu::Command::Guide:
      openGuide(false);
      break;
    case menu::Command::About:
      showAbout();
      break;
  }
}

void MainWindow::openGuide(bool atFocus) {
  std::string_view anchor = help::kTopAnchor;
  if (atFocus) {
    if (const layout::Control* row = form_.focusedRow()) anchor = help::anchorFor(row->name);
  }
  const std::string_view guide = help::guidePage(choices_.language);
  // The shell's handlers may be COM objects.
  if (com_ == nullptr) com_ = std::make_unique<ComApartment>();
  openInBrowser(window_, programFolderUrl() + toWide(help::location(guide, anchor)));
}

void MainWindow::showAbout() {
  const std::wstring title = menuText(texts::Id::AboutTitle, choices_.language);
  const std::wstring body = toWide(texts::aboutText(choices_.language, SKARNEL_VERSION, texts::kSourceAddress));
  const std::wstring guide = toWide(texts::withoutMnemonic(texts::text(texts::Id::AboutGuide, choices_.language)));
  if (showAboutBox(window_, title, body, guide)) openGuide(false);
}

void MainWindow::onDpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  form_.onDpiChanged(dpi);
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::onGetMinMaxInfo(MINMAXINFO& limits) const {
  // The window may always take its designed size, also where the system
  // takes the screen for smaller than that.
  if (window_ == nullptr) return;
  const SIZE outer = outerSize(dpi_);
  limits.ptMaxTrackSize.x = std::max(limits.ptMaxTrackSize.x, outer.cx);
  limits.ptMaxTrackSize.y = std::max(limits.ptMaxTrackSize.y, outer.cy);
}

bool MainWindow::preTranslate(const MSG& message) {
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  if (message.message == WM_KEYDOWN && message.wParam == VK_F1 && GetKeyState(VK_MENU) >= 0 &&
      GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_SHIFT) >= 0) {
    // The guide at the section of the focused control.
    openGuide(true);
    return true;
  }
  return form_.preTranslate(message);
}

void MainWindow::showTitle(std::string_view title) {
  const std::wstring wide = toWide(title);
  SetWindowTextW(window_, wide.c_str());
}

void MainWindow::showChoices(const menu::Choices& choices) {
  choices_ = choices;
  const Language language = choices.language;
  if (menu_ == nullptr) return;
  for (std::size_t m = 0; m < menu::kMenuBar.size(); ++m) {
    const auto at = static_cast<UINT>(m);
    setItemText(menu_, at, true, menuText(menu::kMenuBar[m].title, language));
    HMENU popup = GetSubMenu(menu_, static_cast<int>(at));
    for (const menu::Item& item : menu::kMenuBar[m].items) {
      const auto id = static_cast<UINT>(commandId(item.command));
      std::wstring words = menuText(item.text, language);
      // The tab sets the key apart in its column, as a shortcut is shown.
      if (!item.shortcut.empty()) words += L'\t' + toWide(item.shortcut);
      setItemText(popup, id, false, words);
      if (item.group != menu::Group::None) {
        CheckMenuItem(popup, id, MF_BYCOMMAND | (menu::ticked(item.command, choices) ? MF_CHECKED : MF_UNCHECKED));
      }
    }
  }
  if (window_ == nullptr || !complete_) return;
  DrawMenuBar(window_);
  // Captions of another length leave the old letters on the window's face.
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace skarnel::windows
