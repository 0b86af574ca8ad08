// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the installer or the uninstaller while the installed Skarnel is open,
// and answers its question as a user would.
//
//   running_copy_check.exe PROGRAM ANSWER COMMAND [ARGUMENTS...]
//
// Starts PROGRAM (skarnel.exe) and waits for its window, then runs COMMAND.
// ANSWER says what the user does:
//   silent   nothing: COMMAND was started with /S and must end by itself;
//   cancel   the box that asks to close Skarnel is answered with Cancel;
//   retry    Skarnel is closed, the box answered with Retry, and every page
//            that follows with its default button (Next, I Agree, Install,
//            Finish) until COMMAND ends.
// Prints "box caption: ...", "box text: ..." for the box seen (UTF-8), "page:
// TITLE / BUTTON" for each page passed, and "exit code: N" of COMMAND; the suite's script checks them. Exit status 0
// when everything happened in time, 1 otherwise. Skarnel is closed at the end.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr DWORD kTimeoutMs = 60000;

std::string utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

void say(const char* what, const std::wstring& text) {
  std::string line = utf8(text);
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  std::printf("%s: %s\n", what, line.c_str());
  std::fflush(stdout);
}

std::wstring textOf(HWND window) {
  wchar_t buffer[1024] = {};
  GetWindowTextW(window, buffer, 1024);
  return buffer;
}

std::wstring classOf(HWND window) {
  wchar_t buffer[64] = {};
  GetClassNameW(window, buffer, 64);
  return buffer;
}

template <typename Test>
HWND findWindow(Test test) {
  struct Search {
    Test* test;
    HWND found;
  } search{&test, nullptr};
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        if (IsWindowVisible(w) && (*s->test)(w)) {
          s->found = w;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

template <typename Test>
HWND waitForWindow(Test test, DWORD limitMs = kTimeoutMs) {
  const ULONGLONG start = GetTickCount64();
  while (GetTickCount64() - start < limitMs) {
    if (HWND w = findWindow(test)) return w;
    Sleep(100);
  }
  return nullptr;
}

DWORD processOf(HWND window) {
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  return id;
}

// A message box: a dialog with a static text and no other dialog inside.
// The uninstaller asks from a copy of itself in TEMP, another process than
// the one started here, so the box is found by what it is, not by whose.
bool isQuestion(HWND w, DWORD skarnel) {
  if (classOf(w) != L"#32770" || processOf(w) == skarnel) return false;
  return GetDlgItem(w, IDRETRY) != nullptr && GetDlgItem(w, IDCANCEL) != nullptr;
}

std::wstring boxText(HWND box) {
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (classOf(child) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) {
      const std::wstring t = textOf(child);
      if (!t.empty()) return t;
    }
  }
  return {};
}

PROCESS_INFORMATION start(std::wstring commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    say("cannot start", commandLine);
  }
  return process;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: running_copy_check PROGRAM silent|cancel|retry COMMAND [ARGUMENTS...]\n");
    return 2;
  }
  const std::wstring answer = argv[2];
  std::wstring command = L"\"" + std::wstring(argv[3]) + L"\"";
  for (int i = 4; i < argc; ++i) command += L" " + std::wstring(argv[i]);

  PROCESS_INFORMATION skarnel = start(L"\"" + std::wstring(argv[1]) + L"\"");
  if (skarnel.hProcess == nullptr) return 1;
  const DWORD skarnelId = skarnel.dwProcessId;
  HWND form = waitForWindow([&](HWND w) { return classOf(w) == L"TForm1" && processOf(w) == skarnelId; });
  if (form == nullptr) {
    std::printf("Skarnel shows no window\n");
    TerminateProcess(skarnel.hProcess, 1);
    return 1;
  }
  std::printf("Skarnel runs (process %lu)\n", skarnelId);

  int status = 0;
  PROCESS_INFORMATION run = start(command);
  if (run.hProcess == nullptr) return 1;
  if (answer != L"silent") {
    HWND box = waitForWindow([&](HWND w) { return isQuestion(w, skarnelId); });
    if (box == nullptr) {
      std::printf("no box asks to close Skarnel\n");
      status = 1;
    } else {
      say("box caption", textOf(box));
      say("box text", boxText(box));
      if (answer == L"retry") {
        PostMessageW(form, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(skarnel.hProcess, kTimeoutMs) != WAIT_OBJECT_0) {
          std::printf("Skarnel did not end after WM_CLOSE\n");
          status = 1;
        }
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDRETRY, BN_CLICKED), 0);
        // The wizard's pages: their default button, whenever it can be
        // pressed, until the installer ends.
        const ULONGLONG begin = GetTickCount64();
        while (WaitForSingleObject(run.hProcess, 500) == WAIT_TIMEOUT && GetTickCount64() - begin < kTimeoutMs) {
          HWND wizard = findWindow([&](HWND w) { return processOf(w) == run.dwProcessId && classOf(w) == L"#32770"; });
          HWND next = wizard != nullptr ? GetDlgItem(wizard, IDOK) : nullptr;
          if (next != nullptr && IsWindowEnabled(next) && IsWindowVisible(next)) {
            say("page", textOf(wizard) + L" / " + textOf(next));
            PostMessageW(wizard, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(next));
            Sleep(500);
          }
        }
      } else {
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      }
    }
  }
  if (WaitForSingleObject(run.hProcess, kTimeoutMs) != WAIT_OBJECT_0) {
    std::printf("the command did not end\n");
    TerminateProcess(run.hProcess, 1);
    status = 1;
  }
  DWORD code = 0;
  GetExitCodeProcess(run.hProcess, &code);
  std::printf("exit code: %lu\n", code);
  if (WaitForSingleObject(skarnel.hProcess, 0) == WAIT_TIMEOUT) {
    PostMessageW(form, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(skarnel.hProcess, kTimeoutMs) != WAIT_OBJECT_0) TerminateProcess(skarnel.hProcess, 1);
  }
  CloseHandle(run.hThread);
  CloseHandle(run.hProcess);
  CloseHandle(skarnel.hThread);
  CloseHandle(skarnel.hProcess);
  return status;
}
