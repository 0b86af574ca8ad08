// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form1 as a Windows window: the form model the handlers work on, built from
// the layout table. Its window procedure hands each message to one small
// handler; every button's handler runs through the one door.

#include <windows.h>

#include <array>
#include <string>

#include "controls.h"
#include "convert.h"
#include "error_box.h"
#include "form.h"
#include "form1_layout.h"

namespace skarnel::windows {

inline constexpr wchar_t kWindowClass[] = L"TForm1";

class TForm1 final : public FormModel {
 public:
  explicit TForm1(ErrorBox& errors) : errors_(errors) {}
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  static bool registerClass(HINSTANCE instance);
  // Creates the window with its controls and runs FormCreate; show it after.
  HWND create(HINSTANCE instance);
  [[nodiscard]] HWND window() const { return window_; }

  // The keyboard of a dialog, before the message reaches its control: true
  // when the message has been handled.
  bool preTranslate(const MSG& message);

  // The form model.
  [[nodiscard]] std::string text(Edit e) const override;
  void setText(Edit e, std::string_view text) override;
  void setEnabled(Edit e, bool enabled) override;
  void setVisible(Edit e, bool visible) override;
  [[nodiscard]] bool checked(CheckBox b) const override;
  void setChecked(CheckBox b, bool checked) override;
  void setCaptionColour(CheckBox b, Colour c) override;
  void click(Button b) override;

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  void onCreate();
  void onActivate(bool active);
  void onCommand(int id, HWND control, UINT code);
  LRESULT onControlColour(HDC dc, HWND control);
  void onDrawItem(const DRAWITEMSTRUCT& item);
  void onDpiChanged(UINT dpi, const RECT& suggested);
  void onGetMinMaxInfo(MINMAXINFO& limits) const;
  void onSettingChange(const wchar_t* area);
  void onSysColourChange();

  void createControls();
  void placeControls();
  // The separator of the regional settings; changed: they have just changed.
  void readDecimalSeparator(bool changed);
  void runHandler(Button b) noexcept;
  void moveFocus(bool backwards);
  [[nodiscard]] HWND control(const layout::Control& row) const;
  [[nodiscard]] HWND control(Edit e) const;
  [[nodiscard]] HWND control(CheckBox b) const;
  [[nodiscard]] HWND control(Button b) const;

  ErrorBox& errors_;
  HWND window_ = nullptr;
  UINT dpi_ = 96;
  Fonts fonts_;
  std::array<HWND, layout::kForm1.size()> controls_{};
  std::array<Colour, kCheckBoxCount> captionColours_{};
  FormatSettings settings_;
  HWND lastFocus_ = nullptr;
  bool activated_ = false;
};

}  // namespace skarnel::windows
