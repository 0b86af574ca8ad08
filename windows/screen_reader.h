// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words a screen reader says for each control, given through the
// system's accessibility service (UI Automation and MSAA read them alike),
// and the message by which a control says a reader has first asked for it.

#include <windows.h>

#include <string_view>

#include "form1_layout.h"
#include "late_bound.h"

struct IAccPropServices;

namespace skarnel::windows {

// What a control sends its window when a client of the accessibility
// interfaces (a screen reader) first asks for it (WM_GETOBJECT): the window
// gives its controls their names then, before it answers, rather than at
// every start.
inline constexpr UINT kAccessibilityAsked = WM_APP + 1;

// Gives a control the name (and a field its description) a screen reader says.
// Returns quietly where the system cannot take a name. Told again after a
// change of language, each replaces the last.
class AccessibleNames {
 public:
  // The system's service for names, made in com.
  explicit AccessibleNames(const ComApartment& com);
  AccessibleNames(const AccessibleNames&) = delete;
  AccessibleNames& operator=(const AccessibleNames&) = delete;
  ~AccessibleNames();

  // name empty: the control is read by its caption; a group box is read as a
  // separator without a name.
  void name(HWND control, const layout::Control& row, std::string_view name, std::string_view description);

 private:
  void set(HWND control, const GUID& property, std::string_view utf8);
  ::IAccPropServices* services_ = nullptr;
};

}  // namespace skarnel::windows
