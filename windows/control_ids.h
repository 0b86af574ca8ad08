// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The control ID of every control of Form1 (what GetDlgCtrlID gives): one
// thousand per kind plus the number in its name, so Edit13 is 2013. The
// program and its tests both include this header; it needs no Windows header.

#include "form1_layout.h"

namespace skarnel::windows {

inline constexpr int kLabelIdBase = 1000;
inline constexpr int kEditIdBase = 2000;
inline constexpr int kButtonIdBase = 3000;
inline constexpr int kCheckBoxIdBase = 4000;
inline constexpr int kGroupBoxIdBase = 5000;

constexpr int idBase(layout::Kind kind) {
  switch (kind) {
    case layout::Kind::TLabel:
      return kLabelIdBase;
    case layout::Kind::TEdit:
      return kEditIdBase;
    case layout::Kind::TButton:
      return kButtonIdBase;
    case layout::Kind::TCheckBox:
      return kCheckBoxIdBase;
    case layout::Kind::TGroupBox:
      return kGroupBoxIdBase;
  }
  return 0;
}

constexpr int controlId(const layout::Control& c) { return idBase(c.kind) + c.number(); }

constexpr int controlId(Edit e) { return controlId(layout::row(e)); }
constexpr int controlId(Button b) { return controlId(layout::row(b)); }
constexpr int controlId(CheckBox b) { return controlId(layout::row(b)); }

// The row of a control ID, or nullptr for an ID that is no control of Form1.
constexpr const layout::Control* rowOfId(int id) {
  for (const layout::Control& c : layout::kForm1)
    if (controlId(c) == id) return &c;
  return nullptr;
}

static_assert(controlId(layout::row("Edit13")) == 2013 && controlId(layout::row("Label1")) == 1001 &&
              controlId(layout::row("Button11")) == 3011 && controlId(layout::row("CheckBox8")) == 4008 &&
              controlId(layout::row("GroupBox5")) == 5005);

}  // namespace skarnel::windows
