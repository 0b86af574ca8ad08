// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The handler each face binds to a button, and the window's creation, on a
// form in memory: a face that binds a button wrongly fails its own tests,
// the binding table fails here.
#include <gtest/gtest.h>

#include "form_actions.h"
#include "memory_form.h"

namespace skarnel {
namespace {

// A form whose clicks run the shared handlers, as each face wires them.
MemoryForm& wire(MemoryForm& form) {
  for (int i = 0; i < kButtonCount; ++i) {
    form.onClick(buttonAt(i), [&form, b = buttonAt(i)] { buttonClick(form, b, FormatSettings{U','}); });
  }
  return form;
}

Edit fieldNumber(int n) { return editAt(n - 1); }

TEST(Handlers, CreationOpensInElectricModeAndActivationSelectsSehrGut) {
  MemoryForm memory;
  MemoryForm& form = wire(memory);
  form.setText(Edit::Edit13, "800");
  form.setVisible(Edit::Edit1, false);
  FormCreate(form);
  EXPECT_EQ(form.clicks(), std::vector<Button>{Button::Button10});
  EXPECT_EQ(form.field(Edit::Edit13).text, "");
  EXPECT_FALSE(form.field(Edit::Edit13).visible);
  EXPECT_TRUE(form.field(Edit::Edit1).visible);

  form.click(kActivationButton);
  for (const ClimbClass& c : kClimbClasses) {
    const bool sehrGut = c.box == CheckBox::CheckBox5;
    EXPECT_EQ(form.box(c.box).checked, sehrGut);
    EXPECT_EQ(form.box(c.box).colour, sehrGut ? Colour::Red : Colour::Black);
  }
}

TEST(Handlers, EachClassButtonSelectsTheClassBeneathIt) {
  for (const ClimbClass& c : kClimbClasses) {
    MemoryForm memory;
  MemoryForm& form = wire(memory);
    form.click(c.button);
    for (int i = 0; i < kCheckBoxCount; ++i) {
      EXPECT_EQ(form.box(checkBoxAt(i)).checked, checkBoxAt(i) == c.box) << index(c.button) + 1;
    }
  }
}

TEST(Handlers, RechnenCalculatesWithTheFormsSeparatorLoeschenClears) {
  MemoryForm memory;
  MemoryForm& form = wire(memory);
  form.click(kActivationButton);
  form.setText(fieldNumber(1), "7");
  form.setText(fieldNumber(2), "20");
  form.setText(fieldNumber(3), "1700");
  form.click(Button::Button1);
  EXPECT_EQ(form.field(fieldNumber(4)).text, "7,98");
  EXPECT_EQ(form.field(fieldNumber(5)).text, "159,6");
  EXPECT_EQ(form.field(fieldNumber(6)).text, "1117,2");
  EXPECT_EQ(form.field(fieldNumber(7)).text, "5,1");

  form.click(Button::Button11);
  EXPECT_TRUE(form.field(Edit::Edit13).visible);
  EXPECT_FALSE(form.field(Edit::Edit1).visible);
  form.click(Button::Button2);
  for (int i = 0; i < kEditCount; ++i) EXPECT_EQ(form.field(editAt(i)).text, "") << i + 1;
  EXPECT_TRUE(form.field(Edit::Edit13).visible) << "clearing keeps the mode";
  EXPECT_TRUE(form.box(CheckBox::CheckBox5).checked) << "clearing keeps the class";
}

}  // namespace
}  // namespace skarnel
