// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form1, the designed window of Skarnel: its 90 controls as Qt widgets. The
// form's state and every handler belong to the shared controller
// (form_controller.h); the window shows what the controller tells it and
// reports what the user does: a typed text, a ticked box, a pressed button,
// the first activation, a change of the regional settings.

#include <QLocale>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "colours.h"
#include "convert.h"
#include "dispatch.h"
#include "form.h"
#include "form1_layout.h"
#include "form_controller.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace skarnel {

// The separator for reading and writing numbers, from a locale's decimal
// point: that character when it is exactly one, "." otherwise.
[[nodiscard]] char32_t decimalSeparatorFrom(const QString& decimalPoint);

class TForm1 : public QWidget, public FormView {
  Q_OBJECT

 public:
  // Builds every control from the window's layout and runs FormCreate, all
  // before the window is shown, with every word in language and units. What
  // a handler throws goes to errors, which must outlive the window.
  explicit TForm1(ErrorDisplay& errors, QWidget* parent = nullptr);
  TForm1(ErrorDisplay& errors, Language language, UnitSystem units, Chemistry pack = Chemistry::NiCdNiMH,
         QWidget* parent = nullptr);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // The controls the logic reads and writes; labels and group boxes only
  // show text and frames and are reached by name (findChild) if at all.
  [[nodiscard]] QLineEdit* control(Edit e) const;
  [[nodiscard]] QCheckBox* control(CheckBox b) const;
  [[nodiscard]] QPushButton* control(Button b) const;

  // The one owner of the form's state; the window reports to it and asks it.
  [[nodiscard]] FormController& controller() { return *controller_; }
  [[nodiscard]] const FormController& controller() const { return *controller_; }
  // The separator the next conversion will use.
  [[nodiscard]] const FormatSettings& formatSettings() const { return controller_->formatSettings(); }

  // The window's own flags and title stay reachable beside the fields' ones.
  using QWidget::setEnabled;
  using QWidget::setVisible;
  using QWidget::setWindowTitle;

  // What the controller puts on the controls.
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

 signals:
  // The window now speaks language in units (a menu marks them).
  void choicesChanged(const skarnel::menu::Choices& choices);

 public slots:
  // Every button's click: the controller runs the button's handler
  // (Button1Click "rechnen", Button6Click "sehr gut", ...).
  void ButtonClick();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Where the decimal separator comes from. Called again whenever the platform
  // reports a change of the regional settings; during construction the
  // window's own version runs.
  [[nodiscard]] virtual QLocale systemLocale() const;

 private:
  // The fields draw a whole number too wide for them with this separator.
  void useSeparator(char32_t separator);
  void placeSuperscript(const layout::Control& unit);
  void createControls();
  void connectHandlers();
  void applyColours();
  void paintCaption(std::size_t slot, Colour colour);
  [[nodiscard]] QWidget* widgetOf(const layout::Control& row) const;

  std::array<QLineEdit*, kEditCount> edits_{};
  std::array<QCheckBox*, kCheckBoxCount> boxes_{};
  std::array<QPushButton*, kButtonCount> buttons_{};
  std::array<QWidget*, layout::kForm1.size()> rows_{};
  std::vector<QLabel*> headings_;
  colours::Scheme scheme_;
  std::unique_ptr<FormController> controller_;
};

}  // namespace skarnel
