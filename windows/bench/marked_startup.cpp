// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where skarnel.exe's start-up goes: the program's own start (the window
// class, Form1 and its controls, from the program's own sources) with timed
// marks between its steps, each in milliseconds since the process was
// created. A benchmark build only; the shipped program carries no marks.
//
//   marked_startup.exe program OUTFILE   main()'s steps, up to the first paint
//   marked_startup.exe parts OUTFILE     the making of the 90 controls, each
//                                        step summed over them, against the
//                                        plain CreateWindowExW of the anchor
//
// Appends "mark milliseconds" lines to OUTFILE and ends after the first paint.
#include <windows.h>
// The headers below build on windows.h; keep them after it.
#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <string>
#include <vector>

#include "accessible_names.h"
#include "controls.h"
#include "fonts.h"
#include "error_box.h"
#include "main_window.h"
#include "screen_reader.h"
#include "tool_tips.h"
#include "wide_text.h"
#include "form1_layout.h"
#include "painted.h"

namespace {

using skarnel::bench::painted;

double sinceCreation() {
  FILETIME creation, exited, kernel, user, now;
  GetProcessTimes(GetCurrentProcess(), &creation, &exited, &kernel, &user);
  GetSystemTimePreciseAsFileTime(&now);
  const auto ticks = [](FILETIME t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return static_cast<double>(ticks(now) - ticks(creation)) / 10000.0;  // 100 ns units
}

double nowMs() {
  static const LONGLONG frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(frequency);
}

struct Marks {
  std::vector<std::pair<std::string, double>> lines;
  void at(const char* name) { lines.emplace_back(name, sinceCreation()); }
  void took(const char* name, double ms) { lines.emplace_back(name, ms); }
  void write(const wchar_t* path) const {
    FILE* out = _wfopen(path, L"a");
    if (out == nullptr) return;
    for (const auto& [name, ms] : lines) std::fprintf(out, "%s %.3f\n", name.c_str(), ms);
    std::fclose(out);
  }
};

// Runs the messages until the window and all its controls are painted (the
// moment startup_bench sees from outside).
template <typename Filter>
void runUntilPainted(HWND window, Filter filter) {
  MSG message;
  for (;;) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (filter(message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (painted(window)) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

void startProcess(Marks& marks) {
  marks.at("main entered");
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  marks.at("common controls ready");
}

// main() of skarnel.exe, step by step.
void program(HINSTANCE instance, Marks& marks) {
  startProcess(marks);
  skarnel::windows::ErrorBox errors;
  skarnel::windows::MainWindow form(errors, skarnel::menu::Choices{});
  skarnel::windows::MainWindow::registerClass(instance);
  marks.at("class registered");
  if (form.create(instance) == nullptr) return;
  marks.at("Form1 created (controls, FormCreate)");
  ShowWindow(form.window(), SW_SHOWNORMAL);
  marks.at("shown");
  UpdateWindow(form.window());
  marks.at("window painted (not its controls)");
  runUntilPainted(form.window(), [&](MSG& m) { return form.preTranslate(m) || IsDialogMessageW(form.window(), &m); });
  marks.at("first paint");
  DestroyWindow(form.window());
}

LRESULT CALLBACK plainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

// Form1's making of its controls, each step timed and summed over the 90
// rows, on a window of its own; then the same 90 controls made as the anchor
// makes them, on another.
void parts(HINSTANCE instance, Marks& marks) {
  using namespace skarnel::windows;
  startProcess(marks);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = plainProc;
  wc.hInstance = instance;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = L"MarkedParts";
  RegisterClassExW(&wc);
  const UINT dpi = GetDpiForSystem();
  auto makeWindow = [&] {
    return CreateWindowExW(0, L"MarkedParts", L"parts", WS_OVERLAPPEDWINDOW, 15, 20, scaled(945, dpi),
                           scaled(416, dpi), nullptr, nullptr, instance, nullptr);
  };

  HWND window = makeWindow();
  marks.at("window created");
  double fonts = 0, create = 0;
  {
    Fonts fontCache;
    fontCache.setDpi(dpi);
    TextWidths widths;
    // From the table's end, as Form1 makes them.
    std::vector<HWND> made(skarnel::layout::kForm1.size());
    for (std::size_t i = made.size(); i-- > 0;) {
      const skarnel::layout::Control& row = skarnel::layout::kForm1[i];
      double t = nowMs();
      HFONT font = fontCache.font(fontOf(row));
      fonts += nowMs() - t;
      t = nowMs();
      made[i] = createControl(window, row, font, dpi, widths);
      create += nowMs() - t;
    }
    marks.took("sum: fonts", fonts);
    marks.took("sum: createControl (CreateWindowExW, font, subclass, theme, final size)", create);
    // What Form1 does only when first asked for: names when a client asks,
    // tool tips at the first move of the mouse.
    double t = nowMs();
    {
      ComApartment com;
      AccessibleNames names(com);
      marks.took("later: COM and the accessibility service", nowMs() - t);
      t = nowMs();
      for (std::size_t i = 0; i < made.size(); ++i) {
        const skarnel::layout::Control& row = skarnel::layout::kForm1[i];
        const skarnel::names::ControlWords words = skarnel::names::wordsFor(row);
        names.name(made[i], row, words.name, words.description);
      }
      marks.took("later: accessible names", nowMs() - t);
    }
    t = nowMs();
    ToolTips tips(window);
    for (std::size_t i = 0; i < made.size(); ++i) {
      tips.set(made[i], skarnel::names::wordsFor(skarnel::layout::kForm1[i]).toolTip);
    }
    marks.took("later: tool tips", nowMs() - t);
    ShowWindow(window, SW_SHOWNORMAL);
    double t0 = nowMs();
    UpdateWindow(window);
    runUntilPainted(window, [](MSG&) { return false; });
    marks.took("paint of Form1's controls (without Form1's colours, with the tool tips)", nowMs() - t0);
    DestroyWindow(window);
  }

  // The anchor's way, in the same process after the above (so warmed up).
  HWND plain = makeWindow();
  HFONT font = CreateFontW(-scaled(11, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                           L"MS Sans Serif");
  const double t = nowMs();
  for (const skarnel::layout::Control& row : skarnel::layout::kForm1) {
    const wchar_t* cls = row.kind == skarnel::layout::TLabel  ? L"STATIC"
                         : row.kind == skarnel::layout::TEdit ? L"EDIT"
                                                              : L"BUTTON";
    const std::wstring caption = toWide(row.caption);
    HWND c = CreateWindowExW(0, cls, caption.c_str(), WS_CHILD | WS_VISIBLE, scaled(row.left, dpi),
                             scaled(row.top, dpi), scaled(row.width, dpi), scaled(row.height, dpi), plain, nullptr,
                             instance, nullptr);
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  marks.took("sum: plain CreateWindowExW and WM_SETFONT (warm, after the above)", nowMs() - t);
  ShowWindow(plain, SW_SHOWNORMAL);
  const double t0 = nowMs();
  UpdateWindow(plain);
  runUntilPainted(plain, [](MSG&) { return false; });
  marks.took("paint of the plain controls (warm)", nowMs() - t0);
  DestroyWindow(plain);
  DeleteObject(font);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
  const std::wstring args = commandLine;
  const std::size_t space = args.find(L' ');
  if (space == std::wstring::npos) return 2;
  const std::wstring mode = args.substr(0, space);
  const std::wstring path = args.substr(space + 1);
  Marks marks;
  if (mode == L"program") {
    program(instance, marks);
  } else if (mode == L"parts") {
    parts(instance, marks);
  } else {
    return 2;
  }
  marks.write(path.c_str());
  return 0;
}
