// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window without a screen: every field, box and button held in memory,
// for tests and benchmarks of the handlers.

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "form.h"

namespace skarnel {

class MemoryForm final : public FormModel {
 public:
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
  void setText(Edit e, std::string_view text) override { field(e).text = text; }
  void setEnabled(Edit e, bool enabled) override { field(e).enabled = enabled; }
  void setVisible(Edit e, bool visible) override { field(e).visible = visible; }
  [[nodiscard]] bool checked(CheckBox b) const override { return box(b).checked; }
  void setChecked(CheckBox b, bool checked) override { box(b).checked = checked; }
  void setCaptionColour(CheckBox b, Colour c) override { box(b).colour = c; }
  // Records the click and runs the handler bound to the button, if any.
  void click(Button b) override;

  [[nodiscard]] Field& field(Edit e) { return fields_[static_cast<std::size_t>(index(e))]; }
  [[nodiscard]] const Field& field(Edit e) const { return fields_[static_cast<std::size_t>(index(e))]; }
  [[nodiscard]] Box& box(CheckBox b) { return boxes_[static_cast<std::size_t>(index(b))]; }
  [[nodiscard]] const Box& box(CheckBox b) const { return boxes_[static_cast<std::size_t>(index(b))]; }

  void onClick(Button b, std::function<void()> handler) {
    handlers_[static_cast<std::size_t>(index(b))] = std::move(handler);
  }
  [[nodiscard]] const std::vector<Button>& clicks() const { return clicks_; }

 private:
  std::array<Field, kEditCount> fields_{};
  std::array<Box, kCheckBoxCount> boxes_{};
  std::array<std::function<void()>, kButtonCount> handlers_{};
  std::vector<Button> clicks_;
};

}  // namespace skarnel
