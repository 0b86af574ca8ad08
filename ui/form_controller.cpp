// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_controller.h"

#include <utility>

#include "accessible_names.h"
#include "form_actions.h"
#include "units.h"

namespace skarnel {

// The imperial edge, which also notes the calculation's own value of each
// result it converts: switching to metric then shows the very text a metric
// run would have written.
class FormController::Edge final : public UnitEdge {
 public:
  [[nodiscard]] double toCalculation(Edit e, double fieldValue) const override {
    return imperial_.toCalculation(e, fieldValue);
  }
  [[nodiscard]] double toField(Edit e, double result) const override {
    if (units::quantityOf(e) != units::Quantity::None) pending_[slot(e)] = result;
    return imperial_.toField(e, result);
  }
  // The calculation's value of the result just converted for e, once.
  std::optional<double> take(Edit e) { return std::exchange(pending_[slot(e)], std::nullopt); }

 private:
  static std::size_t slot(Edit e) { return static_cast<std::size_t>(index(e)); }
  units::ImperialEdge imperial_;
  mutable std::array<std::optional<double>, kEditCount> pending_{};
};

// The form the handlers work on: the controller's own state, each change
// mirrored into the view at once.
class FormController::Model final : public FormModel {
 public:
  explicit Model(FormController& owner) : owner_(owner) {}

  struct Field {
    std::string text;
    bool enabled = true;
    bool visible = true;
  };
  struct Box {
    bool checked = false;
    Colour colour = Colour::WindowText;
  };

  [[nodiscard]] std::string text(Edit e) const override { return field(e).text; }
  [[nodiscard]] std::string_view textView(Edit e, std::string& /*scratch*/) const override { return field(e).text; }
  void setText(Edit e, std::string_view text) override {
    // A result of an imperial run: remember what a metric run would show.
    if (const std::optional<double> calculated = owner_.edge_->take(e)) {
      owner_.remember(e, FloatToStr(*calculated, owner_.settings_), std::string(text));
    } else {
      owner_.switched_[static_cast<std::size_t>(index(e))].reset();
    }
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
                               UnitSystem units)
    : view_(view),
      errors_(errors),
      settings_(settings),
      language_(language),
      units_(units),
      model_(std::make_unique<Model>(*this)),
      edge_(std::make_unique<Edge>()) {}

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
  if (actionOf(b) == Action::Calculate && units_ == UnitSystem::Imperial) {
    Button1Click(*model_, settings_, *edge_);
    return;
  }
  buttonClick(*model_, b, settings_);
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
      view_.setChoices(language_, units_);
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

void FormController::remember(Edit e, std::string before, std::string written) {
  switched_[static_cast<std::size_t>(index(e))] = Switched{std::move(before), std::move(written)};
}

void FormController::sayWords() {
  for (const layout::Control& row : layout::kForm1) {
    view_.setCaption(row, texts::caption(row, language_, units_));
    const names::ControlWords words = names::wordsFor(row, language_, units_);
    view_.setAccessibleName(row, words.name, words.description);
    view_.setToolTip(row, words.toolTip);
  }
  view_.setWindowTitle(texts::text(texts::Id::WindowTitle, language_));
  view_.setChoices(language_, units_);
}

const std::string& FormController::text(Edit e) const { return model_->field(e).text; }
bool FormController::enabled(Edit e) const { return model_->field(e).enabled; }
bool FormController::visible(Edit e) const { return model_->field(e).visible; }
bool FormController::checked(CheckBox b) const { return model_->box(b).checked; }
Colour FormController::captionColour(CheckBox b) const { return model_->box(b).colour; }

std::string_view FormController::caption(const layout::Control& row) const {
  return texts::caption(row, language_, units_);
}

}  // namespace skarnel
