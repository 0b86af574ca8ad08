// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form1, the one window of Skarnel: its 90 controls, and the handlers that the
// buttons, the window's creation and its first activation run. The window is
// the form model of the calculation, so "rechnen" runs the very Button1Click
// that the tests of the calculation run on a form in memory.

#include <QLocale>
#include <QString>
#include <QWidget>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "colours.h"
#include "convert.h"
#include "dispatch.h"
#include "form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace skarnel {

// The separator for reading and writing numbers, from a locale's decimal
// point: that character when it is exactly one, "." otherwise.
[[nodiscard]] char32_t decimalSeparatorFrom(const QString& decimalPoint);

class TForm1 : public QWidget, public FormModel {
  Q_OBJECT

 public:
  // Builds every control from the window's layout and runs FormCreate, all
  // before the window is shown. What a handler throws goes to errors, which
  // must outlive the window.
  explicit TForm1(ErrorDisplay& errors, QWidget* parent = nullptr);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // The controls the logic reads and writes; labels and group boxes only
  // show text and frames and are reached by name (findChild) if at all.
  [[nodiscard]] QLineEdit* control(Edit e) const;
  [[nodiscard]] QCheckBox* control(CheckBox b) const;
  [[nodiscard]] QPushButton* control(Button b) const;

  // The window's own flags stay reachable beside the fields' ones.
  using QWidget::setEnabled;
  using QWidget::setVisible;

  [[nodiscard]] std::string text(Edit e) const override;
  void setText(Edit e, std::string_view text) override;
  void setEnabled(Edit e, bool enabled) override;
  void setVisible(Edit e, bool visible) override;
  [[nodiscard]] bool checked(CheckBox b) const override;
  void setChecked(CheckBox b, bool checked) override;
  void setCaptionColour(CheckBox b, Colour c) override;
  // Clicks the button itself, so its handler runs as if the user had pressed it.
  void click(Button b) override;

  // The separator the next conversion will use.
  [[nodiscard]] const FormatSettings& formatSettings() const { return settings_; }

  // Handlers, named after their control and event. Each runs through the
  // window's error door when a control or the window raises it.
  void FormCreate();
  void Button1Click();   // "rechnen"
  void Button2Click();   // "löschen"
  void Button3Click();   // spitze
  void Button4Click();   // enorm
  void Button5Click();   // stark
  void Button6Click();   // sehr gut; also the first activation of the window
  void Button7Click();   // gut
  void Button8Click();   // mittel
  void Button9Click();   // schwach
  void Button10Click();  // electric mode
  void Button11Click();  // thrust mode

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Where the decimal separator comes from. Called again whenever the platform
  // reports a change of the regional settings; during construction the
  // window's own version runs.
  [[nodiscard]] virtual QLocale systemLocale() const;

 private:
  void createControls();
  void connectHandlers();
  void readDecimalSeparator();
  void applyColours();
  void paintCaption(std::size_t slot);
  // The error door: runs one handler and lets nothing it throws escape.
  void run(void (TForm1::*handler)()) noexcept;

  ErrorDisplay& errors_;
  FormatSettings settings_;
  std::array<QLineEdit*, kEditCount> edits_{};
  std::array<QCheckBox*, kCheckBoxCount> boxes_{};
  std::array<QPushButton*, kButtonCount> buttons_{};
  std::vector<QLabel*> headings_;
  // What each class caption shows: the window's text colour until a class
  // button sets red or black.
  std::array<Colour, kCheckBoxCount> captionColours_{};
  colours::Scheme scheme_;
  bool activationRequested_ = false;
  bool activated_ = false;
};

}  // namespace skarnel
