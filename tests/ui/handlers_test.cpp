// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The handler each face binds to a button, and the window's creation, on a
// form in memory: a face that binds a button wrongly fails its own tests,
// the binding table fails here.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dispatch.h"
#include "errors.h"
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

// A separator change while figures stand in the fields: the next run must
// read back what the window shows, the EWD result above all.
TEST(Handlers, SeparatorChangeRewritesEveryFigureAndTheNextRunReadsThem) {
  MemoryForm memory;
  MemoryForm& form = memory;
  FormatSettings fs{U'.'};
  for (int i = 0; i < kButtonCount; ++i) {
    form.onClick(buttonAt(i), [&form, &fs, b = buttonAt(i)] { buttonClick(form, b, fs); });
  }
  form.click(kActivationButton);
  const std::pair<int, const char*> typed[] = {
      {1, "7"}, {2, " 20.0 "}, {3, "1700"}, {14, "200"}, {15, "25"}, {16, "20"}, {17, "120"}, {18, "15"}, {19, "1.5e1"},
  };
  for (const auto& [field, text] : typed) form.setText(fieldNumber(field), text);
  form.click(Button::Button1);
  ASSERT_EQ(form.field(fieldNumber(6)).text, "1117.2");
  ASSERT_EQ(form.field(fieldNumber(20)).text, "1.43225");
  form.setText(fieldNumber(8), "abc.d");  // not a figure: stays as typed

  changeSeparator(form, fs, U',');
  EXPECT_EQ(fs.decimalSeparator, U',');
  const std::pair<int, const char*> rewritten[] = {
      {1, "7"},       {2, " 20,0 "}, {4, "7,98"}, {5, "159,6"}, {6, "1117,2"},
      {7, "5,1"},     {8, "abc.d"},  {19, "1,5e1"}, {20, "1,43225"},
  };
  for (const auto& [field, text] : rewritten) EXPECT_EQ(form.field(fieldNumber(field)).text, text) << "Edit" << field;

  form.setText(fieldNumber(8), "");
  form.click(Button::Button1);  // throws, and fails this test, if any field kept its "."
  EXPECT_EQ(form.field(fieldNumber(20)).text, "1,43225");

  // Back again, and through a separator of several UTF-8 bytes.
  changeSeparator(form, fs, U'\u066B');
  EXPECT_EQ(form.field(fieldNumber(6)).text, "1117\u066B2");
  changeSeparator(form, fs, U'.');
  EXPECT_EQ(form.field(fieldNumber(6)).text, "1117.2");
  EXPECT_EQ(form.field(fieldNumber(2)).text, " 20.0 ");
}

// The error box quotes a long text cut to one line; an ordinary one whole.
TEST(Handlers, TheDoorQuotesALongTextCutAndAnOrdinaryOneWhole) {
  struct Recorder final : ErrorDisplay {
    std::vector<std::string> shown;
    void showError(std::string_view message) override { shown.emplace_back(message); }
  } recorder;
  const std::string pasted(10000, '7');
  dispatch(recorder, [&] { throw ConvertError(pasted + "x"); });
  dispatch(recorder, [&] { throw ConvertError(" abc "); });
  ASSERT_EQ(recorder.shown.size(), 2U);
  EXPECT_EQ(recorder.shown[0], "'" + std::string(31, '7') + "\u2026' ist kein gültiger Gleitkommawert");
  EXPECT_EQ(recorder.shown[1], "' abc ' ist kein gültiger Gleitkommawert");
}

}  // namespace
}  // namespace skarnel
