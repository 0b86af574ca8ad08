// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form1's view: the controls of the layout table, made as children of the
// main window, drawn as the form controller says. The view turns each
// message of its controls into one call of the controller and keeps no state
// of the form. The window around it (main_window.h) hands it those messages.

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "class_buttons.h"
#include "colours.h"
#include "error_box.h"
#include "fonts.h"
#include "form1_layout.h"
#include "form_controller.h"
#include "late_bound.h"
#include "screen_reader.h"
#include "tool_tips.h"

namespace skarnel::windows {

// What the form shows on the window around it: the title and the choices
// its menu offers.
class FormShell {
 public:
  virtual void showTitle(std::string_view title) = 0;
  virtual void showChoices(const menu::Choices& choices) = 0;

 protected:
  FormShell() = default;
  FormShell(const FormShell&) = default;
  FormShell& operator=(const FormShell&) = default;
  ~FormShell() = default;
};

class TForm1 final : public FormView {
 public:
  TForm1(FormShell& shell, ErrorBox& errors, const menu::Choices& choices);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;
  ~TForm1() override;

  // Makes the controls on window at its dpi, and the controller; false (and
  // nothing said) when a control could not be made.
  bool create(HWND window);
  // The window stands complete: every word in the window's language, then
  // electric mode.
  void created();
  // nullptr until create.
  [[nodiscard]] FormController* controller() const { return controller_.get(); }

  // The messages of the window that concern the controls.
  void onActivate(bool active);
  void onCommand(int id, HWND control, UINT code);
  // The brush of a control's background; 0 where the control's own is right.
  LRESULT onControlColour(HDC dc, HWND control);
  void onDrawItem(const DRAWITEMSTRUCT& item);
  void onDpiChanged(UINT dpi);
  void onSettingChange(const wchar_t* area);
  void onSysColourChange();
  // The words for screen readers and the tool tips, given to the controls
  // when first wanted: the names when a client first asks for any of the
  // window's accessible objects, the tool tips at the first move of the
  // mouse over the window (or with the names). From then on, each change
  // reaches the control at once.
  void nameControls();
  // The keyboard of a dialog among the controls (Tab, Enter), and the tool
  // tips at the first move of the mouse; true when the message has been
  // handled. message is for the window or one of its controls.
  bool preTranslate(const MSG& message);
  // The row of the focused control; nullptr when none of the form's has it.
  [[nodiscard]] const layout::Control* focusedRow() const;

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
  void setChoices(const menu::Choices& choices) override;

 private:
  void createControls();
  void giveToolTips();
  void placeControls();
  // Where a row lies at the window's dpi with the caption it shows.
  [[nodiscard]] RECT placeOfRow(const layout::Control& row, TextWidths& widths);
  // The separator of the regional settings; changed: they have just changed.
  [[nodiscard]] static char32_t readDecimalSeparator(bool changed);
  [[nodiscard]] std::string fieldText(Edit e) const;
  void moveFocus(bool backwards);
  [[nodiscard]] HWND control(const layout::Control& row) const;
  [[nodiscard]] HWND control(Edit e) const;
  [[nodiscard]] HWND control(CheckBox b) const;
  [[nodiscard]] HWND control(Button b) const;

  FormShell& shell_;
  ErrorBox& errors_;
  // What the form opens with, until the controller takes over.
  menu::Choices choices_;
  HWND window_ = nullptr;
  UINT dpi_ = 96;
  Fonts fonts_;
  ButtonTheme buttonTheme_;
  // Behind the results where they do not lie on the system's clInfoBk.
  SolidBrush resultBrush_;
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
};

}  // namespace skarnel::windows
