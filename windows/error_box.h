// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The error box of the Windows program: the system's message box with OK and
// the stop icon, owned by the main window and captioned with the program's
// title, the message followed by a full stop.

#include <windows.h>

#include <string>
#include <string_view>

#include "dispatch.h"

namespace skarnel::windows {

// The title the program goes by: its executable's file name without ".exe",
// lower-cased after the first letter by the system's own rules ("skarnel").
[[nodiscard]] std::wstring applicationTitle();

class ErrorBox final : public ErrorDisplay {
 public:
  // The box is modal to owner once the window exists; until then it has none.
  void setOwner(HWND owner) { owner_ = owner; }
  void showError(std::string_view message) override;

 private:
  HWND owner_ = nullptr;
};

}  // namespace skarnel::windows
