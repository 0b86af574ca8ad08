// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "error_box.h"

#include <vector>

#include "controls.h"
#include "errors.h"
#include "text.h"

namespace skarnel::windows {

std::wstring applicationTitle() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return L"skarnel";
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::wstring full(path.begin(), path.end());
  const std::wstring fileName = full.substr(full.find_last_of(L"\\/") + 1);
  const auto lower = [](std::u16string_view s) {
    std::wstring w = toWide(s);
    if (!w.empty()) CharLowerBuffW(w.data(), static_cast<DWORD>(w.size()));
    return fromWide(w);
  };
  return toWide(text::applicationTitle(fromWide(fileName), lower));
}

void ErrorBox::showError(std::string_view message) {
  const std::wstring body = toWide(text::toUtf16(withFullStop(message)));
  const std::wstring title = applicationTitle();
  MessageBoxW(owner_, body.c_str(), title.c_str(), MB_OK | MB_ICONSTOP);
}

}  // namespace skarnel::windows
