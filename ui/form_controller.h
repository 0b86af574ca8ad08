// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One controller under every face. It owns everything about Form1 that is not
// a pixel: the texts and flags of the fields, the ticks and caption colours of
// the boxes, the selected class, the first activation, which handler each
// button runs, the error door, the decimal separator, the language and the
// units. A face keeps none of that; it draws what it is told and reports what
// the user did.
//
// How a face uses it:
//
//   1. Implement FormView on the window: each setter puts one value on one
//      control and raises no event the face passes back (a Qt face sets the
//      text with setText, which sends textChanged but not textEdited; the
//      Windows face ignores EN_CHANGE while it sets; the page just writes).
//   2. Build the controls from the layout table, then construct the
//      controller with the view, the face's ErrorDisplay (the message box),
//      the separator of the regional settings and the language and units the
//      window opens with (preferences.h: the stored choice, else the user's
//      languages and metric).
//   3. Call created() once the controls exist and before the window is
//      shown: it says every caption, name and tool tip in the window's
//      language and units and runs FormCreate (electric mode).
//   4. Turn the toolkit's events into calls, one each:
//        the window first gets the focus       -> activated()   (once-only
//                                                  is the controller's job)
//        the user changed a field's text       -> typed(e, text)
//        the user ticked or unticked a box     -> ticked(b, checked)
//        a button was pressed (mouse, key)     -> press(b)
//        the regional settings changed         -> separatorChanged(c)
//        a language, units or pack (menu)      -> chooseLanguage / chooseUnits /
//                                                 choosePack
//      and store preferences() whenever one of the three ran.
//   5. Ask the controller, never a copy, when the face needs state again: a
//      palette change repaints each class caption in captionColour(b); a
//      class button draws checked(box) of classBoxOf(button); a menu marks
//      choices().
//
// Everything runs synchronously on the face's one GUI thread. Every handler
// runs through the door of dispatch.h: nothing any call throws reaches the
// face; errors go to the ErrorDisplay, worded in the window's language.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "calculation.h"
#include "convert.h"
#include "dispatch.h"
#include "form.h"
#include "form1_layout.h"
#include "form_run.h"
#include "menu.h"
#include "preferences.h"
#include "texts.h"

namespace skarnel {

// What a face implements: the setters of its controls. Texts are UTF-8.
class FormView {
 public:
  virtual ~FormView() = default;

  // The form's state, each time the controller changes it.
  virtual void setText(Edit e, std::string_view text) = 0;
  // A hidden or disabled field keeps its text.
  virtual void setEnabled(Edit e, bool enabled) = 0;
  virtual void setVisible(Edit e, bool visible) = 0;
  virtual void setChecked(CheckBox b, bool checked) = 0;
  virtual void setCaptionColour(CheckBox b, Colour c) = 0;

  // The words, from created() on and again after every change of language or
  // units; each of the 90 layout rows is told its caption (empty for a field
  // or a captionless button), its words for screen readers and its tool tip.
  virtual void setCaption(const layout::Control& row, std::string_view caption) = 0;
  // name empty: the control is read by its caption (a separator: no name).
  virtual void setAccessibleName(const layout::Control& row, std::string_view name,
                                 std::string_view description) = 0;
  // Empty: no tool tip.
  virtual void setToolTip(const layout::Control& row, std::string_view tip) = 0;
  virtual void setWindowTitle(std::string_view title) = 0;
  // The menu: its texts in the choices' language (texts::Id::Menu*) and the
  // radio marks on language, units and pack type.
  virtual void setChoices(const menu::Choices& choices) = 0;

 protected:
  FormView() = default;
  FormView(const FormView&) = default;
  FormView& operator=(const FormView&) = default;
};

class FormController {
 public:
  // view and errors must outlive the controller.
  FormController(FormView& view, ErrorDisplay& errors, FormatSettings settings,
                 Language language = Language::German, UnitSystem units = UnitSystem::Metric,
                 Chemistry pack = Chemistry::NiCdNiMH);
  FormController(const FormController&) = delete;
  FormController& operator=(const FormController&) = delete;
  ~FormController();

  // --- What the user or the platform did.

  // The controls exist: every word in the window's language and units, then
  // FormCreate (a click on Button10: electric mode).
  void created();
  // The window got the focus. The first time in a run this presses the
  // activation button (Button6: "sehr gut"); never again, so that coming
  // back to the window does not undo the user's class.
  void activated();
  // The user changed a field's text (typing, pasting, cutting).
  void typed(Edit e, std::string_view text);
  // The user ticked or unticked a box by its caption: the box changes and
  // nothing else (no handler, no colour).
  void ticked(CheckBox b, bool checked);
  // A button was pressed: its handler runs through the error door.
  void press(Button b);
  // The regional settings now separate decimals with separator: the figures
  // in the fields are rewritten with it (changeSeparator).
  void separatorChanged(char32_t separator);
  // The user chose a language: every word of the window changes.
  void chooseLanguage(Language language);
  // The user chose units: the unit captions change, and every figure in a
  // field whose unit changes is converted so that it keeps its meaning; a
  // figure that still stands as the last switch wrote it goes back to the
  // text it had before, so switching back gives the figures as typed.
  void chooseUnits(UnitSystem units);
  // The user chose a pack type: the cell count's caption and name change;
  // the next run computes with it. No field changes.
  void choosePack(Chemistry pack);
  // The pack's figures that the window has no field for, as typed (the
  // command line's cell_resistance and usable); empty: the defaults.
  void setPackFigures(std::string cellResistance, std::string usableShare);

  // --- What the face asks.

  [[nodiscard]] const std::string& text(Edit e) const;
  [[nodiscard]] bool enabled(Edit e) const;
  [[nodiscard]] bool visible(Edit e) const;
  [[nodiscard]] bool checked(CheckBox b) const;
  [[nodiscard]] Colour captionColour(CheckBox b) const;
  // The class box the last class button selected; none before the first.
  [[nodiscard]] std::optional<CheckBox> selectedClass() const { return selected_; }
  [[nodiscard]] bool wasActivated() const { return activated_; }
  [[nodiscard]] const FormatSettings& formatSettings() const { return settings_; }
  [[nodiscard]] Language language() const { return language_; }
  [[nodiscard]] UnitSystem units() const { return units_; }
  [[nodiscard]] Chemistry pack() const { return pack_; }
  [[nodiscard]] menu::Choices choices() const { return {language_, units_, pack_}; }
  // The choices to store (all made: the window shows them).
  [[nodiscard]] preferences::Preferences preferences() const { return {language_, units_, pack_}; }
  // The flight time on the usable share of the capacity as the last run of
  // "rechnen" gave it, written like a result; empty where it gave none.
  [[nodiscard]] const std::string& plannedFlightTime() const { return planned_; }
  // A row's caption as the window shows it now.
  [[nodiscard]] std::string_view caption(const layout::Control& row) const;

 private:
  class Model;
  // A field's text before the last switch of units and the text the switch
  // wrote in its place.
  struct Switched {
    std::string before;
    std::string written;
  };

  void runHandler(Button b);
  // "rechnen" in the window's units.
  void calculate();
  void sayWords();
  void remember(Edit e, std::string before, std::string written);

  FormView& view_;
  ErrorDisplay& errors_;
  FormatSettings settings_;
  Language language_;
  UnitSystem units_;
  Chemistry pack_;
  std::string cellResistance_;
  std::string usableShare_;
  std::string planned_;
  bool activated_ = false;
  std::optional<CheckBox> selected_;
  std::array<std::optional<Switched>, kEditCount> switched_{};
  // The form model the handlers work on, mirrored into the view.
  std::unique_ptr<Model> model_;
};

}  // namespace skarnel
