// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// skarnel.exe: registers the window class, builds Form1, shows it and runs
// the message loop with the keyboard of a dialog.
#include <windows.h>
// The headers below build on windows.h.
#include <commctrl.h>

#include "choices.h"
#include "error_box.h"
#include "main_window.h"
#include "wide_text.h"
#include "running.h"
#include "texts.h"

namespace {

// Sharp at every scale: per-monitor awareness v2 where the system has it, else
// per-monitor v1, else the system's dpi. The manifest asks for the same; this
// covers a program started without its manifest. Looked up by name, since
// older systems lack the functions.
void becomeDpiAware() {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  if (auto set = reinterpret_cast<SetContext>(
          reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")))) {
    if (set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) || set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE)) return;
    // Already set by the manifest: that counts.
    if (GetLastError() == ERROR_ACCESS_DENIED) return;
  }
  SetProcessDPIAware();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int show) {
  // Held from start to exit, so that the installer and the uninstaller can
  // tell that skarnel.exe is in use and ask for it to be closed before they
  // touch a file. Several copies may run; each holds a handle to the one
  // mutex. Where another user's copy made it first, this one may be refused
  // access: that copy's mutex tells the same.
  HANDLE running = CreateMutexW(nullptr, FALSE, skarnel::windows::kRunningMutex);
  becomeDpiAware();
  // COM, for the accessibility interface and the shell, starts with their
  // first use.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);

  int result = 1;
  {
    namespace windows = skarnel::windows;
    // The stored choice, else the user's own language and metric units.
    const skarnel::preferences::Preferences choices = windows::readChoices();
    const skarnel::Language language = skarnel::preferences::languageOf(choices, windows::systemLanguage());
    windows::ErrorBox errors;
    windows::MainWindow form(errors,
                             {language, skarnel::preferences::unitsOf(choices), skarnel::preferences::packOf(choices)});
    if (!windows::MainWindow::registerClass(instance) || form.create(instance) == nullptr) {
      // One message instead of a window with controls missing.
      const std::wstring message =
          windows::toWide(skarnel::texts::text(skarnel::texts::Id::StartError, language));
      const std::wstring title = windows::applicationTitle();
      MessageBoxW(nullptr, message.c_str(), title.c_str(), MB_OK | MB_ICONSTOP);
    } else {
      ShowWindow(form.window(), show);
      UpdateWindow(form.window());
      MSG message;
      BOOL got = FALSE;
      while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0 && got != -1) {
        if (form.preTranslate(message) || IsDialogMessageW(form.window(), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
      result = got == -1 ? 1 : static_cast<int>(message.wParam);
    }
  }
  if (running != nullptr) CloseHandle(running);
  return result;
}
