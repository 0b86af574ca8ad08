// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form1 as a Windows window: the controls of the layout table and the menu
// bar above them, drawn as the form controller says. The window turns each
// message into one call of the controller and keeps no state of the form.

#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "controls.h"
#include "error_box.h"
#include "form1_layout.h"
#include "form_controller.h"

namespace skarnel::windows {

inline constexpr wchar_t kWindowClass[] = L"TForm1";

// The commands of the menu bar, apart from the controls' IDs.
inline constexpr int kMenuGerman = 9001;
inline constexpr int kMenuEnglish = 9002;
inline constexpr int kMenuMetric = 9003;
inline constexpr int kMenuImperial = 9004;
inline constexpr int kMenuGuide = 9005;
inline constexpr int kMenuAbout = 9006;

class TForm1 final : public FormView {
 public:
  TForm1(ErrorBox& errors, Language language, UnitSystem units);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;
  ~TForm1() override;

  static bool registerClass(HINSTANCE instance);
  // Creates the window with its menu and controls and runs FormCreate; show
  // it after. nullptr: the window or one of its controls could not be made,
  // and nothing is left of it.
  HWND create(HINSTANCE instance);
  [[nodiscard]] HWND window() const { return window_; }
  [[nodiscard]] Language language() const { return language_; }

  // The keyboard of a dialog, before the message reaches its control: true
  // when the message has been handled.
  bool preTranslate(const MSG& message);

  // FormView.
  void setText(Edit e, std::string_view text) override;
  void setEnabled(Edit e, bool enabled) override;
  void setVisible(Edit e, bool visible) override;
  void setChecked(CheckBox b, bool checked) override;
  void setCaptionColour(CheckBox b, Colour c) override;
  void setCaption(const layout::Control& row, std::string_view caption) override;
  void setAccessibleName(const layout::Control& row, std::string_view name, std::string_view description) override;
  void setToolTip(const layout::Control& row, std::string_view tip) override;
  void setWindowTitle(std::string_view title) override;
  void setChoices(Language language, UnitSystem units) override;

 private:
  // Where a row lies at the window's dpi with the caption it shows.
  [[nodiscard]] RECT placeOfRow(const layout::Control& row, TextWidths& widths);
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  bool onCreate();
  void onActivate(bool active);
  void onCommand(int id, HWND control, UINT code);
  void onMenu(int id);
  LRESULT onControlColour(HDC dc, HWND control);
  void onDrawItem(const DRAWITEMSTRUCT& item);
  void onDpiChanged(UINT dpi, const RECT& suggested);
  void onGetMinMaxInfo(MINMAXINFO& limits) const;
  void onSettingChange(const wchar_t* area);
  void onSysColourChange();

  void createControls();
  // The words for screen readers and the tool tips, given to the controls
  // when first wanted: the names when a client first asks for any of the
  // window's accessible objects, the tool tips at the first move of the
  // mouse over the window (or with the names). From then on, each change
  // reaches the control at once.
  void nameControls();
  void giveToolTips();
  void placeControls();
  // The separator of the regional settings; changed: they have just changed.
  [[nodiscard]] char32_t readDecimalSeparator(bool changed) const;
  [[nodiscard]] std::string fieldText(Edit e) const;
  void moveFocus(bool backwards);
  // The guide in the window's language at the section of the focused
  // control, or at its top.
  void openGuide(bool atFocus);
  void showAbout();
  // The window's outer size for its designed client area and menu at dpi.
  [[nodiscard]] SIZE outerSize(UINT dpi) const;
  [[nodiscard]] HWND control(const layout::Control& row) const;
  [[nodiscard]] HWND control(Edit e) const;
  [[nodiscard]] HWND control(CheckBox b) const;
  [[nodiscard]] HWND control(Button b) const;

  ErrorBox& errors_;
  // What the window opens with, until the controller takes over.
  Language language_;
  UnitSystem units_;
  HWND window_ = nullptr;
  HMENU menu_ = nullptr;
  UINT dpi_ = 96;
  Fonts fonts_;
  ButtonTheme buttonTheme_;
  std::array<HWND, layout::kForm1.size()> controls_{};
  // The caption each control shows now.
  std::array<std::wstring, layout::kForm1.size()> captions_{};
  // The words the controller gave each control last.
  struct Words {
    std::string name;
    std::string description;
    std::string toolTip;
  };
  std::array<Words, layout::kForm1.size()> words_{};
  // Before the names: COM ends after the service.
  std::unique_ptr<ComApartment> com_;
  std::unique_ptr<AccessibleNames> names_;
  std::unique_ptr<ToolTips> toolTips_;
  std::unique_ptr<FormController> controller_;
  HWND lastFocus_ = nullptr;
  // The program itself is writing into a field: its EN_CHANGE is no typing.
  bool writing_ = false;
  // The window stands complete; until then its end ends no message loop.
  bool complete_ = false;
};

}  // namespace skarnel::windows
