#include "memory_form.h"

namespace skarnel {

void MemoryForm::click(Button b) {
  clicks_.push_back(b);
  if (const auto& handler = handlers_[static_cast<std::size_t>(index(b))]) handler();
}

}  // namespace skarnel
