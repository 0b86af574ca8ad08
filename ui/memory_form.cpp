// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_form.h"

namespace skarnel {

void MemoryForm::click(Button b) {
  clicks_.push_back(b);
  const auto& handler = handlers_[static_cast<std::size_t>(index(b))];
  if (handler) handler();
}

}  // namespace skarnel
