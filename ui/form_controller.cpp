// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_controller.h"

#include <utility>

#include "accessible_names.h"
#include "form_actions.h"
#include "form_run.h"
#include "memory_form.h"
#include "units.h"

namespace skarnel {

namespace {

// A run's edge: the window's units, and the figures that a switch of units
// wrote into fields and that still stand there. Such a text is the typed
// figure converted and cut to 15 digits; the run reads the typed figure
// instead, so that a switch and "rechnen" give the results of before, to the
// last digit (an EWD from heights cut to 15 digits could move in its last
// two), not those of the cut figures.
class RunEdge final : public UnitEdge {
 public:
  explicit RunEdge(UnitSystem units) : units_(units) {}
  // The figure the field e stands for, in the calculation's unit.
  void typed(Edit e, double value) { typed_[slot(e)] = value; }

  [[nodiscard]] double toCalculation(Edit e, double fieldValue) const override {
    if (const std::optional<double>& t = typed_[slot(e)]) return *t;
    return units_ == UnitSystem::Imperial ? units::toMetric(units::quantityOf(e), fieldValue) : fieldValue;
  }
  [[nodiscard]] double toField(Edit e, double result) const override {
    return units_ == UnitSystem::Imperial ? units::toImperial(units::quantityOf(e), result) : result;
  }

 private:
  static std::size_t slot(Edit e) { return static_cast<std::size_t>(index(e)); }
  UnitSystem units_;
  std::array<std::optional<double>, kEditCount> typed_{};
};

}  // namespace

// The form the handlers work on: the controller's own state, each change
// mirrored into the view at once.
class FormController::Model final : public FormModel {
 public:
  explicit Model(FormController& owner) : owner_(owner) {}

  // What a field and a box hold, as on the form in memory.
  using Field = MemoryForm::Field;
  using Box = MemoryForm::Box;

  [[nodiscard]] std::string text(Edit e) const override { return field(e).text; }
  [[nodiscard]] std::string_view textView(Edit e, std::string& /*scratch*/) const override { return field(e).text; }
  void setText(Edit e, std::string_view text) override {
    owner_.switched_[static_cast<std::size_t>(index(e))].reset();
    show(e, text);
  }
  void setEnabled(Edit e, bool enabled) override {
    field(e).enabled = enabled;
    owner_.view_.setEnabled(e, enabled);
  }
  void setVisible(Edit e, bool visible) override {
    field(e).visible = visible;
    owner_.view_.setVisible(e, visible);
  }
  [[nodiscard]] bool checked(CheckBox b) const override { return box(b).checked; }
  void setChecked(CheckBox b, bool checked) override {
    box(b).checked = checked;
    owner_.view_.setChecked(b, checked);
  }
  void setCaptionColour(CheckBox b, Colour c) override {
    box(b).colour = c;
    owner_.view_.setCaptionColour(b, c);
  }
  // Inside a handler (FormCreate): the button's handler runs at once, within
  // the door the outer handler already runs in.
  void click(Button b) override { owner_.runHandler(b); }

  // A text the view already shows (the user's), or one the controller
  // writes itself.
  void hold(Edit e, std::string_view text) { field(e).text = text; }
  void show(Edit e, std::string_view text) {
    field(e).text = text;
    owner_.view_.setText(e, text);
  }
  void hold(CheckBox b, bool checked) { box(b).checked = checked; }

  [[nodiscard]] Field& field(Edit e) { return fields_[static_cast<std::size_t>(index(e))]; }
  [[nodiscard]] const Field& field(Edit e) const { return fields_[static_cast<std::size_t>(index(e))]; }
  [[nodiscard]] Box& box(CheckBox b) { return boxes_[static_cast<std::size_t>(index(b))]; }
  [[nodiscard]] const Box& box(CheckBox b) const { return boxes_[static_cast<std::size_t>(index(b))]; }

 private:
  FormController& owner_;
  std::array<Field, kEditCount> fields_{};
  std::array<Box, kCheckBoxCount> boxes_{};
};

FormController::FormController(FormView& view, ErrorDisplay& errors, FormatSettings settings, Language language,
                               UnitSystem units, Chemistry pack)
    : view_(view),
      errors_(errors),
      settings_(settings),
      language_(language),
      units_(units),
      pack_(pack),
      model_(std::make_unique<Model>(*this)) {}

FormController::~FormController() = default;

void FormController::created() {
  dispatch(errors_, language_, [this] {
    sayWords();
    FormCreate(*model_);
  });
}

void FormController::activated() {
  if (activated_) return;
  activated_ = true;
  press(kActivationButton);
}

void FormController::typed(Edit e, std::string_view text) {
  switched_[static_cast<std::size_t>(index(e))].reset();
  model_->hold(e, text);
}

void FormController::ticked(CheckBox b, bool checked) { model_->hold(b, checked); }

void FormController::press(Button b) {
  dispatch(errors_, language_, [this, b] { runHandler(b); });
}

void FormController::runHandler(Button b) {
  if (const std::optional<CheckBox> box = classBoxOf(b)) selected_ = box;
  if (actionOf(b) == Action::Calculate) {
    calculate();
    return;
  }
  buttonClick(*model_, b, settings_);
}

void FormController::calculate() {
  RunEdge edge(units_);
  bool edgeless = units_ == UnitSystem::Metric;
  for (int i = 0; i < kEditCount; ++i) {
    const Edit e = editAt(i);
    const std::optional<Switched>& last = switched_[static_cast<std::size_t>(i)];
    if (!last || last->written != model_->field(e).text) continue;
    // The text before the switch was a figure in the other units, or the
    // switch would not have written this one.
    const double before = StrToFloat(last->before, settings_);
    edge.typed(e, units_ == UnitSystem::Imperial ? before : units::toMetric(units::quantityOf(e), before));
    edgeless = false;
  }
  planned_.clear();
  const PackSettings packed{pack_, cellResistance_, usableShare_};
  // In metric units with no switched figure standing the edge gives every
  // number back as it is: the run without it is the same run, without a
  // virtual call per figure (a CSV file of a million rows runs this path).
  const Outcome out = edgeless ? runButton1Click<false>(*model_, settings_, nullptr, packed)
                               : runButton1Click<true>(*model_, settings_, &edge, packed);
  // Minutes in either units.
  if (out.plannedFlightTime) planned_ = FloatToStr(*out.plannedFlightTime, settings_);
  if (units_ != UnitSystem::Imperial) return;
  // Each converted result remembers what a metric run would have shown, so
  // switching to metric shows that very text.
  for (const auto& [e, value] : {std::pair{Edit::Edit6, out.maxWeight}, std::pair{Edit::Edit11, out.wingArea},
                                 std::pair{Edit::Edit12, out.wingLoading}}) {
    if (value) remember(e, FloatToStr(*value, settings_), model_->text(e));
  }
}

void FormController::separatorChanged(char32_t separator) {
  dispatch(errors_, language_, [this, separator] {
    // What a switch of units wrote is written with the old separator; from
    // now on the figures are converted instead of given back.
    for (auto& s : switched_) s.reset();
    changeSeparator(*model_, settings_, separator);
  });
}

void FormController::chooseLanguage(Language language) {
  dispatch(errors_, language, [this, language] {
    language_ = language;
    sayWords();
  });
}

void FormController::chooseUnits(UnitSystem units) {
  dispatch(errors_, language_, [this, to = units] {
    if (to == units_) {
      view_.setChoices(choices());
      return;
    }
    for (int i = 0; i < kEditCount; ++i) {
      const Edit e = editAt(i);
      if (units::quantityOf(e) == units::Quantity::None) continue;
      const std::string current = model_->text(e);
      auto& last = switched_[static_cast<std::size_t>(i)];
      std::string next;
      if (last && last->written == current) {
        next = last->before;
      } else if (std::optional<std::string> converted = units::convertedText(e, current, to, settings_)) {
        next = std::move(*converted);
      } else {
        last.reset();
        continue;
      }
      remember(e, current, next);
      model_->show(e, next);
    }
    units_ = to;
    sayWords();
  });
}

void FormController::choosePack(Chemistry pack) {
  dispatch(errors_, language_, [this, pack] {
    pack_ = pack;
    sayWords();
  });
}

void FormController::setPackFigures(std::string cellResistance, std::string usableShare) {
  cellResistance_ = std::move(cellResistance);
  usableShare_ = std::move(usableShare);
}

void FormController::remember(Edit e, std::string before, std::string written) {
  switched_[static_cast<std::size_t>(index(e))] = Switched{std::move(before), std::move(written)};
}

void FormController::sayWords() {
  for (const layout::Control& row : layout::kForm1) {
    view_.setCaption(row, texts::caption(row, language_, units_, pack_));
    const names::ControlWords words = names::wordsFor(row, language_, units_, pack_);
    view_.setAccessibleName(row, words.name, words.description);
    view_.setToolTip(row, words.toolTip);
  }
  view_.setWindowTitle(texts::text(texts::Id::WindowTitle, language_));
  view_.setChoices(choices());
}

const std::string& FormController::text(Edit e) const { return model_->field(e).text; }
bool FormController::enabled(Edit e) const { return model_->field(e).enabled; }
bool FormController::visible(Edit e) const { return model_->field(e).visible; }
bool FormController::checked(CheckBox b) const { return model_->box(b).checked; }
Colour FormController::captionColour(CheckBox b) const { return model_->box(b).colour; }

std::string_view FormController::caption(const layout::Control& row) const {
  return texts::caption(row, language_, units_, pack_);
}

}  // namespace skarnel
