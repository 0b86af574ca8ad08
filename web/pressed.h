// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a button of the page shows as pressed, read from the controller:
// the module answers the page with it, and the page generator writes the
// state the form opens with into the page.
#pragma once

#include <optional>

#include "form.h"
#include "form_actions.h"
#include "form_controller.h"

namespace skarnel::web {

// 1 pressed, 0 not, -1 a button that is never pressed ("rechnen", "löschen").
// A class button is pressed while its class is the selected one (its caption
// red), a mode button while its mode is on: thrust while the thrust field is
// shown.
inline int pressed(const FormController& controller, Button b) {
  if (const std::optional<CheckBox> box = classBoxOf(b)) {
    return controller.captionColour(*box) == Colour::Red ? 1 : 0;
  }
  const bool thrust = controller.visible(Edit::Edit13);
  if (b == Button::Button10) return thrust ? 0 : 1;
  if (b == Button::Button11) return thrust ? 1 : 0;
  return -1;
}

}  // namespace skarnel::web
