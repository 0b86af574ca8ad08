// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Starts Skarnel from the place the installer put it, waits for its window,
// enters the worked example of the drive (7 cells, 20 A, 1700 mAh; "sehr gut"
// is the class selected when the window first becomes active), presses
// "rechnen" and reads the four results back. Then it closes the window and
// expects the program to end by itself.
//
//   installed_program_check.exe "C:\Program Files\Skarnel\skarnel.exe"
//
// The expected results are written with "." as the decimal separator: the
// suite sets that in the region settings before it runs this. Exit status 0
// when the program started, computed and ended as expected.
#include <windows.h>

#include <array>
#include <cstdio>
#include <string>

#include "control_ids.h"

namespace {

using skarnel::Button;
using skarnel::Edit;
using skarnel::windows::controlId;

// Generous: the machines that run the suite are often busy, and under Wine a
// program's start-up costs several times what it costs on Windows.
constexpr DWORD kWindowTimeoutMs = 60000;
constexpr UINT kMessageTimeoutMs = 30000;

struct Field {
  Edit edit;
  const wchar_t* text;
};

// 7 cells of 1.14 V under load at 20 A, 1700 mAh: 7.98 V, 159.6 W, 1700 mAh
// for 5.1 minutes at 20 A, and 159.6 W carry 7 g/W in class "sehr gut".
constexpr std::array<Field, 3> kInputs{{{Edit::Edit1, L"7"}, {Edit::Edit2, L"20"}, {Edit::Edit3, L"1700"}}};
constexpr std::array<Field, 4> kResults{
    {{Edit::Edit4, L"7.98"}, {Edit::Edit5, L"159.6"}, {Edit::Edit6, L"1117.2"}, {Edit::Edit7, L"5.1"}}};

std::string narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

// The program's main window, once it is visible: the first TForm1 window of the
// process started here (not one left over from another run).
HWND findForm(DWORD processId) {
  HWND window = nullptr;
  while ((window = FindWindowExW(nullptr, window, L"TForm1", nullptr)) != nullptr) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == processId && IsWindowVisible(window)) return window;
  }
  return nullptr;
}

// An error box of the program's (a modal dialog owned by its window), if one is open.
std::wstring openErrorBox(HWND form) {
  HWND box = nullptr;
  while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr)) != nullptr) {
    if (GetWindow(box, GW_OWNER) != form) continue;
    std::array<wchar_t, 512> text{};
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      std::array<wchar_t, 16> cls{};
      GetClassNameW(child, cls.data(), static_cast<int>(cls.size()));
      if (std::wstring(cls.data()) == L"Static" &&
          GetWindowTextW(child, text.data(), static_cast<int>(text.size())) > 0)
        return text.data();
    }
    return L"(an error box without text)";
  }
  return {};
}

bool send(HWND control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr) {
  DWORD_PTR value = 0;
  const bool answered =
      SendMessageTimeoutW(control, message, wParam, lParam, SMTO_BLOCK, kMessageTimeoutMs, &value) != 0;
  if (result != nullptr) *result = static_cast<LRESULT>(value);
  return answered;
}

int check(HWND form) {
  int failures = 0;
  for (const Field& input : kInputs) {
    HWND edit = GetDlgItem(form, controlId(input.edit));
    if (edit == nullptr || !send(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(input.text))) {
      std::printf("Edit%d: cannot be set (control %p, error %lu)\n", static_cast<int>(input.edit),
                  static_cast<void*>(edit), GetLastError());
      return 1;
    }
  }
  HWND rechnen = GetDlgItem(form, controlId(Button::Button1));
  if (rechnen == nullptr) {
    std::printf("Button1 (rechnen) not found\n");
    return 1;
  }
  // A click that opens the error box does not return until the box is answered.
  if (!send(rechnen, BM_CLICK, 0, 0)) {
    const std::wstring error = openErrorBox(form);
    std::printf("rechnen did not return: %s\n", error.empty() ? "the program hangs" : narrow(error).c_str());
    return 1;
  }
  for (const Field& result : kResults) {
    std::array<wchar_t, 64> text{};
    HWND edit = GetDlgItem(form, controlId(result.edit));
    LRESULT length = 0;
    if (edit == nullptr || !send(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), &length)) {
      std::printf("Edit%d: cannot be read\n", static_cast<int>(result.edit));
      return 1;
    }
    const bool ok = std::wstring(text.data(), static_cast<std::size_t>(length)) == result.text;
    std::printf("Edit%d = \"%s\" (expected \"%s\"): %s\n", static_cast<int>(result.edit), narrow(text.data()).c_str(),
                narrow(result.text).c_str(), ok ? "ok" : "WRONG");
    if (!ok) ++failures;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: installed_program_check PROGRAM\n");
    return 2;
  }
  std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    std::printf("cannot start %s (error %lu)\n", narrow(argv[1]).c_str(), GetLastError());
    return 1;
  }
  HWND form = nullptr;
  const ULONGLONG start = GetTickCount64();
  while ((form = findForm(process.dwProcessId)) == nullptr && GetTickCount64() - start < kWindowTimeoutMs) {
    if (WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0) break;
  }
  int status = 1;
  if (form == nullptr) {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process.hProcess, &code);
    std::printf(code == STILL_ACTIVE ? "no window within %lu ms\n" : "the program ended without a window (exit %lu)\n",
                code == STILL_ACTIVE ? kWindowTimeoutMs : code);
  } else {
    std::printf("window \"TForm1\" of process %lu after %llu ms\n", process.dwProcessId, GetTickCount64() - start);
    // As a person would, the window is brought to the front before typing into it.
    SetForegroundWindow(form);
    WaitForInputIdle(process.hProcess, kMessageTimeoutMs);
    status = check(form);
    PostMessageW(form, WM_CLOSE, 0, 0);
    DWORD code = 0;
    if (WaitForSingleObject(process.hProcess, kWindowTimeoutMs) != WAIT_OBJECT_0) {
      std::printf("the program did not end after WM_CLOSE\n");
      status = 1;
    } else if (GetExitCodeProcess(process.hProcess, &code) && code != 0) {
      std::printf("the program ended with exit status %lu\n", code);
      status = 1;
    }
  }
  if (WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return status;
}
