// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "text.h"

namespace skarnel::windows::test {
namespace {

using namespace std::chrono_literals;

// How long a read may wait for the program's answer: long enough for a busy
// machine, short enough that a hanging program fails the test.
constexpr UINT kAnswerMs = 10000;

// The handle goes into the message as a decimal number: a window 0x1A2 reads "(window 418)".
// Without a window the text stays as given.
std::string failure(std::string_view what, HWND window = nullptr) {
  std::string message(what);
  if (window != nullptr) message += " (window " + std::to_string(reinterpret_cast<std::uintptr_t>(window)) + ")";
  return message;
}

// The buffer starts zeroed, so a window that is already gone gives an empty name, which matches
// none of the classes this code looks for. Names longer than 63 characters come back cut off.
std::wstring className(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// WM_GETTEXT with a time limit, so that a hanging program fails the test
// instead of stopping the suite. Empty when the window is gone meanwhile (an
// error box closed by a key, say).
std::optional<std::wstring> textIfThere(HWND window) {
  DWORD_PTR length = 0;
  // A result of 0 means either that the time ran out or that the window was destroyed. IsWindow
  // tells the two apart: a vanished window is an ordinary outcome, a silent one is an error.
  if (SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kAnswerMs, &length) == 0) {
    if (IsWindow(window) == FALSE) return std::nullopt;
    throw std::runtime_error(failure("no answer to WM_GETTEXTLENGTH", window));
  }
  // One character more than the reported length, because the size passed with WM_GETTEXT counts
  // the terminating null.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL,
                          kAnswerMs, &copied) == 0) {
    if (IsWindow(window) == FALSE) return std::nullopt;
    throw std::runtime_error(failure("no answer to WM_GETTEXT", window));
  }
  // The count in the answer leaves out the null, so this drops the terminator, and also the unused
  // tail if the text became shorter between the two messages.
  text.resize(copied);
  return text;
}

// For controls that should live as long as the main window: their disappearance is an error here,
// whereas messageBox uses textIfThere directly and takes it as "no box".
std::wstring windowText(HWND window) {
  std::optional<std::wstring> text = textIfThere(window);
  if (!text) throw std::runtime_error(failure("the window went away while being read", window));
  return *text;
}

// All events go in with one SendInput call, which keeps other input from slipping between them.
// The call returns how many events it inserted, so a smaller number means that the input was
// blocked.
void send(std::vector<INPUT> inputs) {
  const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  if (sent != inputs.size()) throw std::runtime_error("SendInput refused the input");
}

INPUT keyInput(WORD virtualKey, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = virtualKey;
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return in;
}

INPUT mouseInput(DWORD flags, LONG dx = 0, LONG dy = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = dx;
  in.mi.dy = dy;
  in.mi.dwFlags = flags;
  return in;
}

// Where SendInput's absolute coordinates (0..65535 over the primary screen)
// put a screen pixel.
LONG normalised(int pixel, int screenSize) {
  // Rounds to the nearest unit, with the last pixel landing on 65535. On a screen 1920 wide, pixel
  // 960 gives (62913600 + 959) / 1919 = 32785. The product is formed in 64 bits because it would
  // overflow an int beyond pixel 32768. screenSize must be greater than 1, or the division is by
  // zero.
  return static_cast<LONG>((static_cast<long long>(pixel) * 65535 + (screenSize - 1) / 2) / (screenSize - 1));
}

// The unix path of a Z: path, where the X side of the suite finds the file.
std::string unixPath(const std::wstring& windowsPath) {
  std::string path = utf8(windowsPath);
  // Only the Z: prefix is dropped, so "Z:\tmp\a" becomes "/tmp/a". A path on another drive keeps
  // its letter and merely gets its slashes turned.
  if (path.size() >= 2 && (path[0] == 'Z' || path[0] == 'z') && path[1] == ':') path.erase(0, 2);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace

// One object for the whole process, created on the first call and handed out by reference: what a
// caller writes into it is what Program later reads as the program path and the screenshot folder.
Options& options() {
  static Options o;
  return o;
}

// Every '#' stands for the decimal separator: "1#5" with ',' gives "1,5". A pattern therefore
// cannot contain a literal '#'.
std::string withSeparator(std::string_view pattern, char separator) {
  std::string out(pattern);
  std::replace(out.begin(), out.end(), '#', separator);
  return out;
}

// On Windows wchar_t is a 16-bit UTF-16 unit, so the characters can be viewed as char16_t without
// converting them first. wide relies on the same fact in the other direction.
std::string utf8(std::wstring_view text) {
  return skarnel::text::toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

std::wstring wide(std::string_view utf8Text) {
  const std::u16string u16 = skarnel::text::toUtf16(utf8Text);
  return {reinterpret_cast<const wchar_t*>(u16.data()), u16.size()};
}

// The condition is tested before the clock, so it runs at least once even with a limit of 0, and
// once more after the last sleep. The limit does not interrupt the condition itself: a slow one
// can make the wait longer than asked for.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(15ms);
  }
}

// The setting belongs to the user, not to one process, so it also holds for programs started
// later, until it is written again. The size passed is that of the whole array, since REG_SZ data
// includes its terminating null.
void setRegistryDecimal(wchar_t separator) {
  const wchar_t value[2] = {separator, L'\0'};
  const LSTATUS status =
      RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal", REG_SZ, value, sizeof value);
  if (status != ERROR_SUCCESS) throw std::runtime_error("cannot write sDecimal: " + std::to_string(status));
}

// Takes screen coordinates, not coordinates within the picture. With area.left 100, area.top 40
// and width 50, the pixel (103, 42) is column 3, row 2, and its three bytes start at (2 * 50 + 3)
// * 3 = 309.
Shot::Colour Shot::at(int x, int y) const {
  const int col = x - area.left;
  const int row = y - area.top;
  if (col < 0 || row < 0 || col >= width || row >= height) {
    throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside " + png);
  }
  const std::size_t i = (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + col) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

// Right and bottom are exclusive, as is usual for a RECT, so an empty rectangle counts 0. A
// rectangle that reaches beyond the shot makes at() throw instead of being clipped.
int Shot::count(const RECT& r, const std::function<bool(Colour)>& test) const {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) n += test(at(x, y)) ? 1 : 0;
  }
  return n;
}

Program::Program(wchar_t decimalSeparator) {
  if (options().program.empty()) throw std::runtime_error("no --program=skarnel.exe given");
  // Written before the process is created, so that the program finds this separator from its very
  // start.
  setRegistryDecimal(decimalSeparator);
  // The quotes keep a path with spaces together as one argument. CreateProcessW may write into the
  // command line, hence a buffer of its own and not a constant string.
  std::wstring commandLine = L"\"" + options().program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (CreateProcessW(options().program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &process_) == 0) {
    throw std::runtime_error("cannot start " + utf8(options().program) + ": error " + std::to_string(GetLastError()));
  }
  const DWORD pid = process_.dwProcessId;
  struct Search {
    DWORD pid;
    HWND found;
  } search{pid, nullptr};
  const bool shown = waitFor(
      [&] {
        // The process ID keeps out windows of the same class that belong to another running
        // instance. Returning FALSE ends the enumeration at the first match.
        EnumWindows(
            [](HWND w, LPARAM p) -> BOOL {
              auto* s = reinterpret_cast<Search*>(p);
              DWORD owner = 0;
              GetWindowThreadProcessId(w, &owner);
              if (owner == s->pid && IsWindowVisible(w) && className(w) == L"TForm1") {
                s->found = w;
                return FALSE;
              }
              return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        // The end of the process also ends the wait, so a crash at start is reported at once and
        // not after 20 s. That is why a successful wait can still leave found null, which the next
        // check covers.
        return search.found != nullptr || !alive();
      },
      20s);
  if (!shown || search.found == nullptr) {
    throw std::runtime_error(alive() ? "no visible window of class TForm1 within 20 s" : "the program ended at start");
  }
  // Must be set before checked() is called below, because control() looks up the controls as
  // children of main_.
  main_ = search.found;
  // The first activation selects "sehr gut"; until then the window is not
  // ready for a person.
  if (!waitFor([&] { return checked(CheckBox::CheckBox5); }, 10s)) {
    throw std::runtime_error("\"sehr gut\" is not ticked 10 s after the window appeared (first activation?)");
  }
}

// Asks the program to close and gives it 3 s, then ends it by force, so that one kept open by a
// hang or a message box does not outlive its test. Unlike close(), this reports nothing.
Program::~Program() {
  if (!closed_ && alive()) {
    PostMessageW(main_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 3000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
  }
  // Released here in every case: close() leaves both handles open, as it still needs the process
  // handle for the exit code.
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

DWORD Program::close() {
  // Set before anything can fail, so that the destructor does not post WM_CLOSE a second time,
  // even when this method throws.
  closed_ = true;
  PostMessageW(main_, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0) {
    TerminateProcess(process_.hProcess, 1);
    throw std::runtime_error("the program did not end within 5 s of WM_CLOSE");
  }
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

// The handle is looked up by control ID on each call and not kept. A missing control throws, so
// callers can use the result without a null check.
HWND Program::control(const layout::Control& row) const {
  HWND h = GetDlgItem(main_, controlId(row));
  if (h == nullptr) throw std::runtime_error("no control with the ID of " + std::string(row.name));
  return h;
}

RECT Program::screenRect(HWND c) const {
  RECT r{};
  GetWindowRect(c, &r);
  return r;
}

RECT Program::clientRect(HWND c) const {
  RECT r = screenRect(c);
  // A null source window means that the points are in screen coordinates. The RECT is passed as
  // two POINTs, its upper left and lower right corners, hence the count of 2.
  MapWindowPoints(nullptr, main_, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string Program::text(Edit e) const { return utf8(windowText(control(e))); }

// The order is that of editAt: index i holds what reset() reports as Edit i+1. Hidden fields are
// read as well.
std::vector<std::string> Program::fields() const {
  std::vector<std::string> out;
  for (int i = 0; i < kEditCount; ++i) out.push_back(text(editAt(i)));
  return out;
}

bool Program::checked(CheckBox b) const {
  DWORD_PTR state = 0;
  if (SendMessageTimeoutW(control(b), BM_GETCHECK, 0, 0, SMTO_NORMAL, kAnswerMs, &state) == 0) {
    throw std::runtime_error("no answer to BM_GETCHECK");
  }
  // Anything but BST_CHECKED, the indeterminate state included, counts as not ticked.
  return state == BST_CHECKED;
}

// IsWindowVisible looks at the parents too, so with the main window hidden, every field counts as
// hidden.
bool Program::visible(Edit e) const { return IsWindowVisible(control(e)) != FALSE; }

// GetFocus sees only the calling thread's windows, so the focus is asked of the thread that owns
// main_. Null when the query fails or when no window of that thread has the focus.
HWND Program::focus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (GetGUIThreadInfo(GetWindowThreadProcessId(main_, nullptr), &info) == 0) return nullptr;
  return info.hwndFocus;
}

// A wait of 0 ms returns at once; a timeout means that the process handle is not signalled yet, so
// the process still runs.
bool Program::alive() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

// WM_NULL has no effect of its own. The answer comes only when the window's thread gets back to
// handling messages, so a busy program delays it and a hanging one lets the limit run out.
bool Program::responsive(std::chrono::milliseconds limit) const {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_NORMAL, static_cast<UINT>(limit.count()), &result) != 0;
}

void Program::bringToFront() {
  HWND front = GetForegroundWindow();
  // A window owned by main_, such as its message box, counts as being in front already. Otherwise
  // a click on the box's OK button would first try to bring the main window forward.
  if (front == main_ || (front != nullptr && GetWindow(front, GW_OWNER) == main_)) return;
  SetForegroundWindow(main_);
  if (!waitFor([&] { return GetForegroundWindow() == main_; }, 5s)) {
    throw std::runtime_error("the window does not come to the front");
  }
}

void Program::clickAt(POINT target) {
  const auto [dx, dy] = pointAt(target);
  // Once the program has taken in the motion, the button goes down and up
  // at the place itself, not wherever the pointer is by then.
  if (!responsive(std::chrono::milliseconds(kAnswerMs))) throw std::runtime_error("the window does not answer");
  // Uses the coordinates pointAt found to hit the target, which may differ from the calculated
  // ones. Press and release both carry them, so each event moves the pointer to the place again.
  send({mouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN, dx, dy)});
  std::this_thread::sleep_for(10ms);
  send({mouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP, dx, dy)});
}

void Program::hover(POINT target) { (void)pointAt(target); }

// Brings the window to the front, moves the pointer and repeats until it rests exactly on the
// target, correcting small misses on the way. Returns the absolute coordinates last sent,
// corrections included, so that clickAt can repeat them. Throws when the pointer ends up
// elsewhere.
std::pair<LONG, LONG> Program::pointAt(POINT target) {
  bringToFront();
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  LONG dx = normalised(target.x, width);
  LONG dy = normalised(target.y, height);
  const auto there = [&] {
    POINT now{};
    GetCursorPos(&now);
    return now.x == target.x && now.y == target.y;
  };
  // The mapping of the absolute coordinates may round a pixel differently;
  // and under Wine on X, the program turns the pointer motion the X server
  // reports into mouse input of its own, late when it is busy, which can put
  // the pointer back where it was. Either way the pointer must be exactly
  // where the click is meant to land.
  const auto move = [&] { send({mouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, dx, dy)}); };
  move();
  // A busy window takes a while to drain the motion it still holds: each new
  // try waits until it answers again, so that its late motion lands first.
  // The pointer counts as there only when it still is once the window has
  // answered: a late motion can take it away again just after it arrived.
  const auto settled = [&] {
    // Three stages: the pointer arrives within 500 ms, the window answers, and after a further 20
    // ms the pointer is still in place.
    if (!waitFor(there, 500ms)) return false;
    (void)responsive();
    std::this_thread::sleep_for(20ms);
    return there();
  };
  // settled() runs before each retry, so a first move that lands needs none. After 16 retries it
  // is not called again, and the plain check below the loop decides.
  for (int attempt = 0; attempt < 16 && !settled(); ++attempt) {
    (void)responsive();
    if (attempt == 5) {
      // Still not there: a button the program still takes for held (its
      // release arrived while it was busy) keeps the pointer captured.
      send({mouseInput(MOUSEEVENTF_LEFTUP), mouseInput(MOUSEEVENTF_RIGHTUP), mouseInput(MOUSEEVENTF_MIDDLEUP)});
    }
    if (attempt == 10) {
      // The last resort: the pointer put in place directly, not through
      // input; the click itself still goes through the input queue.
      SetCursorPos(target.x, target.y);
    }
    POINT now{};
    GetCursorPos(&now);
    // Only a miss of at most 2 pixels is taken for rounding and corrected. A larger one points to
    // motion arriving late, and then the same coordinates are simply sent again.
    if (std::abs(target.x - now.x) <= 2 && std::abs(target.y - now.y) <= 2) {
      // The width of one pixel in absolute units, rounded up so that a step is enough to reach the
      // next pixel: 65535 / 1919 + 1 = 35 on a screen 1920 wide. With the pointer at 499 and the
      // target at 500, dx goes from 17075 to 17110. Corrections add up over the retries.
      const LONG stepX = 65535 / (width - 1) + 1, stepY = 65535 / (height - 1) + 1;
      dx += (target.x > now.x ? stepX : target.x < now.x ? -stepX : 0);
      dy += (target.y > now.y ? stepY : target.y < now.y ? -stepY : 0);
    }
    move();
  }
  if (!there()) {
    POINT now{};
    GetCursorPos(&now);
    throw std::runtime_error("the pointer went to (" + std::to_string(now.x) + ", " + std::to_string(now.y) +
                             ") instead of (" + std::to_string(target.x) + ", " + std::to_string(target.y) + ")");
  }
  return {dx, dy};
}

void Program::click(HWND c) {
  const RECT r = screenRect(c);
  clickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// Aims two thirds across the control, to the right of its middle: a box from 100 to 190 is clicked
// at 100 + 90 * 2 / 3 = 160.
void Program::clickCaption(CheckBox b) {
  const RECT r = screenRect(control(b));
  clickAt({r.left + (r.right - r.left) * 2 / 3, (r.top + r.bottom) / 2});
}

// Sends characters, not keys: with KEYEVENTF_UNICODE the scan code field carries a UTF-16 unit, so
// the result does not depend on the keyboard layout. A character outside the basic plane goes out
// as two units, each with its own press and release. The text lands wherever the focus is.
void Program::type(std::wstring_view text) {
  bringToFront();
  for (wchar_t c : text) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wScan = static_cast<WORD>(c);
    down.ki.dwFlags = KEYEVENTF_UNICODE;
    INPUT up = down;
    up.ki.dwFlags |= KEYEVENTF_KEYUP;
    send({down, up});
  }
}

// Modifiers go down before the key and come up after it in reverse order. The whole chord is sent
// in one call, so no other input can get in while Ctrl or Shift is held.
void Program::key(WORD virtualKey, bool ctrl, bool shift) {
  bringToFront();
  std::vector<INPUT> inputs;
  if (ctrl) inputs.push_back(keyInput(VK_CONTROL, false));
  if (shift) inputs.push_back(keyInput(VK_SHIFT, false));
  inputs.push_back(keyInput(virtualKey, false));
  inputs.push_back(keyInput(virtualKey, true));
  if (shift) inputs.push_back(keyInput(VK_SHIFT, true));
  if (ctrl) inputs.push_back(keyInput(VK_CONTROL, true));
  send(inputs);
}

// Replaces the field's content the way a person would: click, wait for the focus, select all,
// type. It returns only once the field shows exactly the given text, so it suits no input that the
// program rejects or reformats.
void Program::enter(Edit e, std::string_view utf8Text) {
  HWND field = control(e);
  click(field);
  if (!waitFor([&] { return focus() == field; })) {
    POINT pointer{};
    GetCursorPos(&pointer);
    const layout::Control* focused = rowOfId(GetDlgCtrlID(focus()));
    throw std::runtime_error("a click on Edit" + std::to_string(static_cast<int>(e)) + " does not focus it (focus on " +
                             (focused != nullptr ? std::string(focused->name) : "another window") + ", pointer at " +
                             std::to_string(pointer.x) + "," + std::to_string(pointer.y) + ", front " +
                             (GetForegroundWindow() == main_ ? "main window" : "another window") + ")");
  }
  // Selected from the end back to the start, the old text goes with the
  // first typed character.
  key(VK_END);
  key(VK_HOME, false, true);
  // With nothing to type, no character would replace the selection, so it has to be deleted
  // explicitly.
  if (utf8Text.empty()) {
    key(VK_DELETE);
  } else {
    type(wide(utf8Text));
  }
  if (!waitFor([&] { return text(e) == utf8Text; })) {
    throw std::runtime_error("Edit" + std::to_string(static_cast<int>(e)) + " shows '" + text(e) + "' after typing '" +
                             std::string(utf8Text) + "'");
  }
}

void Program::setClipboard(std::wstring_view text) {
  // Only one program can have the clipboard open at a time, so opening it is retried for 2 s.
  if (!waitFor([] { return OpenClipboard(nullptr) != 0; }, 2s)) throw std::runtime_error("cannot open the clipboard");
  EmptyClipboard();
  // Clipboard data has to be in movable global memory, and CF_UNICODETEXT ends with a null, hence
  // the extra character.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  auto* data = static_cast<wchar_t*>(GlobalLock(memory));
  std::copy(text.begin(), text.end(), data);
  data[text.size()] = L'\0';
  GlobalUnlock(memory);
  // Once this succeeds, the memory belongs to the system, which is why it is not freed here.
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

// Looks for a visible dialog owned by the main window and reads its caption, text, icon and OK
// button. Empty both when no box appears within the limit and when it closes while being read, so
// a caller never gets a half-read box. A limit of 0 looks exactly once.
std::optional<MessageBoxSeen> Program::messageBox(std::chrono::milliseconds limit) const {
  struct Search {
    HWND owner;
    HWND found;
  } search{main_, nullptr};
  waitFor(
      [&] {
        EnumWindows(
            [](HWND w, LPARAM p) -> BOOL {
              auto* s = reinterpret_cast<Search*>(p);
              if (GetWindow(w, GW_OWNER) == s->owner && IsWindowVisible(w) && className(w) == L"#32770") {
                s->found = w;
                return FALSE;
              }
              return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
      },
      limit);
  if (search.found == nullptr) return std::nullopt;
  MessageBoxSeen seen;
  seen.box = search.found;
  const std::optional<std::wstring> caption = textIfThere(search.found);
  if (!caption) return std::nullopt;
  seen.caption = utf8(*caption);
  // The box's static controls: one shows the icon, one the message.
  for (HWND child = GetWindow(search.found, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    const std::wstring cls = className(child);
    if (_wcsicmp(cls.c_str(), L"Static") == 0) {
      // The low bits of a static control's style are a number for its kind, not separate flags, so
      // they are masked out and compared as a whole.
      if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        seen.icon = child;
      } else {
        const std::optional<std::wstring> t = textIfThere(child);
        if (!t) return std::nullopt;
        // Empty static controls are skipped, so they cannot wipe out a message already found. Of
        // several with text, the last one counts.
        if (!t->empty()) seen.text = utf8(*t);
      }
    } else if (_wcsicmp(cls.c_str(), L"Button") == 0 && GetDlgCtrlID(child) == IDOK) {
      seen.ok = child;
    }
  }
  // If the box closed during the walk over its children, the loop may have ended early with parts
  // missing, so the result is discarded.
  if (IsWindow(search.found) == FALSE) return std::nullopt;
  return seen;
}

void Program::pressOk(const MessageBoxSeen& box) {
  if (IsWindow(box.box) == FALSE) return;  // answered already, by a key
  if (box.ok == nullptr) throw std::runtime_error("the error box has no OK button");
  click(box.ok);
  // A box that is merely hidden counts as closed too, just as messageBox looks only for visible
  // ones.
  if (!waitFor([&] { return IsWindow(box.box) == FALSE || IsWindowVisible(box.box) == FALSE; })) {
    throw std::runtime_error("the error box stays open after a click on OK");
  }
}

// The condition should not hold before the click, or the wait succeeds at once and proves nothing.
// reset() therefore tests each condition first and clicks only when it is false.
bool Program::clickAndWait(Button b, const std::function<bool()>& done) {
  click(b);
  return waitFor(done);
}

// Brings a running program back to a known state, so that tests can share it. Each step acts only
// if its goal is not yet met, and waits for the result before the next one starts. An open message
// box goes first, since it would keep clicks from the main window.
void Program::reset() {
  if (auto box = messageBox(0ms)) pressOk(*box);
  const auto electric = [&] {
    return !visible(Edit::Edit13) && visible(Edit::Edit1) && visible(Edit::Edit2) && visible(Edit::Edit3);
  };
  if (!electric() && !clickAndWait(Button::Button10, electric)) {
    throw std::runtime_error("reset: Button10 does not show the electric fields alone");
  }
  if (checked(CheckBox::CheckBox1)) {
    clickCaption(CheckBox::CheckBox1);
    if (!waitFor([&] { return !checked(CheckBox::CheckBox1); })) throw std::runtime_error("reset: gearbox stays");
  }
  const auto onlySehrGut = [&] {
    for (const ClimbClass& c : kClimbClasses) {
      // Each box must be ticked exactly if it is CheckBox5: a second ticked box fails the test
      // just as a missing "sehr gut" does.
      if (checked(c.box) != (c.box == CheckBox::CheckBox5)) return false;
    }
    return true;
  };
  if (!onlySehrGut() && !clickAndWait(Button::Button6, onlySehrGut))
    throw std::runtime_error("reset: Button6 does not select sehr gut");
  const auto allEmpty = [&] {
    const std::vector<std::string> f = fields();
    return std::all_of(f.begin(), f.end(), [](const std::string& t) { return t.empty(); });
  };
  if (!allEmpty() && !clickAndWait(Button::Button2, allEmpty)) {
    std::string left;
    // Read afresh for the message, so it shows the fields as they are after the wait has run out.
    const std::vector<std::string> f = fields();
    for (int i = 0; i < kEditCount; ++i) {
      if (!f[static_cast<std::size_t>(i)].empty())
        left += " Edit" + std::to_string(i + 1) + "='" + f[static_cast<std::size_t>(i)] + "'";
    }
    throw std::runtime_error("reset: \"löschen\" leaves" + left);
  }
}

// Works through files in the shared folder: a .request names the area, the X side answers with a
// .ppm and then a .done, and the pixels are read from the .ppm. The area is in screen coordinates,
// and the shot keeps it so that at() can take screen coordinates as well.
Shot Program::screenshot(const std::string& name, RECT area) const {
  if (options().shots.empty()) throw std::runtime_error("no --shots=FOLDER given: screenshots need the X side");
  const std::wstring base = options().shots + L"\\" + wide(name);
  const std::wstring done = base + L".done";
  // A .done left from an earlier shot of the same name would end the wait below at once, and the
  // old picture would be read.
  DeleteFileW(done.c_str());
  {
    // Written under another name and renamed, so that the X side never reads
    // half a request.
    std::ofstream request(std::filesystem::path(base + L".part"));
    // Left, top, width and height: a RECT of 10, 20, 110, 70 is written as "10 20 100 50".
    request << area.left << ' ' << area.top << ' ' << (area.right - area.left) << ' ' << (area.bottom - area.top)
            << '\n';
  }
  // The block above has closed the stream by now, so the content is complete on disk and the file
  // can be renamed.
  MoveFileExW((base + L".part").c_str(), (base + L".request").c_str(), MOVEFILE_REPLACE_EXISTING);
  if (!waitFor([&] { return GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES; }, 30s)) {
    throw std::runtime_error("no screenshot " + name + " from the X side within 30 s");
  }
  Shot shot;
  shot.area = area;
  // Only the path is recorded, for messages such as the one in at(); the pixels come from the
  // .ppm.
  shot.png = unixPath(base) + ".png";
  std::ifstream ppm(std::filesystem::path(base + L".ppm"), std::ios::binary);
  std::string magic;
  int maxValue = 0;
  ppm >> magic >> shot.width >> shot.height >> maxValue;
  // Exactly one whitespace byte separates the header from the pixels. Skipping whitespace with >>
  // could swallow pixel bytes that happen to have the value of a space or a newline.
  ppm.get();
  if (!ppm || magic != "P6" || maxValue != 255) throw std::runtime_error("screenshot " + name + " is no 8-bit PPM");
  // at() relies on this: it checks against width and height but takes its origin from area, so the
  // two have to agree.
  if (shot.width != area.right - area.left || shot.height != area.bottom - area.top) {
    throw std::runtime_error("screenshot " + name + " has another size than asked for");
  }
  shot.rgb.resize(static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height) * 3);
  ppm.read(reinterpret_cast<char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size()));
  // A read that gets fewer bytes than asked for sets the stream's fail state, so a truncated file
  // is caught here.
  if (!ppm) throw std::runtime_error("screenshot " + name + " is cut short");
  return shot;
}

Shot Program::screenshot(const std::string& name) const { return screenshot(name, screenRect(main_)); }

// The result is ignored, so it is no error when there is no stored choice to delete.
void forgetChoices() { RegDeleteTreeW(HKEY_CURRENT_USER, kChoicesKey); }

// Takes any registry type and raw bytes, so a test can also store a value of an unexpected type or
// size. The key is created if it does not exist.
void storeChoice(const wchar_t* name, DWORD type, const void* data, DWORD size) {
  if (RegSetKeyValueW(HKEY_CURRENT_USER, kChoicesKey, name, type, data, size) != ERROR_SUCCESS)
    throw std::runtime_error("the choice cannot be stored");
}

void storeChoice(const wchar_t* name, std::wstring_view word) {
  // A string_view need not end in a null, but REG_SZ data should. The copy supplies one, and the
  // size counts it in bytes: "abc" is stored as (3 + 1) * 2 = 8.
  const std::wstring copy(word);
  storeChoice(name, REG_SZ, copy.c_str(), static_cast<DWORD>((copy.size() + 1) * sizeof(wchar_t)));
}

}  // namespace skarnel::windows::test
