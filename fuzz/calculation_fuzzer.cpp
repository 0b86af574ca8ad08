// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation run (Button1Click) on an in-memory form. Input: one byte
// whose bits tick CheckBox1..CheckBox8, one byte that picks the separator
// and whether runs are expanded (fuzz_support.h), then the texts of
// Edit1..Edit20 separated by "\n" (missing ones empty).
//
// Properties of a run, as the user meets them through "rechnen":
// - only ConvertError and OverflowError escape, and the one that escapes is
//   the error of the first of the 14 inputs (in reading order, empty read
//   as "0") that does not convert, if any;
// - a run that fails in the conversions changes no field;
// - a run never writes Edit14..Edit19, never touches a box, enabled or
//   visible flag; every field it writes gets the empty text, one of the
//   bounds "6", "12", "3", "50" (Edit1, Edit2 only), or a number in the
//   general format; an input field other than Edit1, Edit2 is only emptied;
// - an overflow in the computation leaves every result field as it was or
//   emptied (no result written yet);
// - after a run that succeeds, a second run raises no conversion error.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "form_run.h"
#include "convert.h"
#include "errors.h"
#include "form.h"
#include "fuzz_support.h"
#include "memory_form.h"

namespace skarnel::fuzz {
namespace {

constexpr std::array<Edit, 14> kInputs{
    Edit::Edit1,  Edit::Edit2,  Edit::Edit3,  Edit::Edit8,  Edit::Edit9,
    Edit::Edit10, Edit::Edit13, Edit::Edit14, Edit::Edit15, Edit::Edit16,
    Edit::Edit17, Edit::Edit18, Edit::Edit19, Edit::Edit20,
};

enum class Outcome { Done, Convert, Overflow };

struct Result {
  Outcome outcome = Outcome::Done;
  std::string message;
};

Result run(MemoryForm& form, const FormatSettings& fs) {
  try {
    Button1Click(form, fs);
    return {};
  } catch (const ConvertError& e) {
    std::string message = convertErrorMessage(e.fieldText());
    if (!isWhatOf(e.what(), message)) fail("ConvertError what()", escaped(e.what()));
    return {Outcome::Convert, std::move(message)};
  } catch (const OverflowError& e) {
    return {Outcome::Overflow, e.what()};
  } catch (const std::exception& e) {
    fail("only ConvertError or OverflowError may escape", escaped(e.what()));
  } catch (...) {
    fail("only ConvertError or OverflowError may escape", "a non-std exception");
  }
}

// What the conversions of step 3 alone must end in.
Result expectedConversions(const MemoryForm& form, const FormatSettings& fs) {
  for (const Edit e : kInputs) {
    const std::string text = form.text(e).empty() ? "0" : form.text(e);
    try {
      static_cast<void>(StrToFloat(text, fs));
    } catch (const ConvertError&) {
      return {Outcome::Convert, "'" + text + "' ist kein gültiger Gleitkommawert"};
    } catch (const OverflowError&) {
      return {Outcome::Overflow, "Gleitkommaüberlauf"};
    }
  }
  return {};
}

std::string fieldName(Edit e) { return "Edit" + std::to_string(index(e) + 1); }

std::string dump(const MemoryForm& before) {
  std::string s;
  for (int i = 0; i < kEditCount; ++i) s += " " + fieldName(editAt(i)) + "='" + escaped(before.text(editAt(i))) + "'";
  return s;
}

bool isResult(Edit e) {
  switch (e) {
    case Edit::Edit4: case Edit::Edit5: case Edit::Edit6: case Edit::Edit7:
    case Edit::Edit11: case Edit::Edit12: case Edit::Edit20:
      return true;
    default:
      return false;
  }
}

bool isNumberText(std::string_view text, const FormatSettings& fs) {
  const std::string sep = utf8(fs.decimalSeparator);
  if (isLargestDoubleText(text, sep)) return true;
  try {
    return FloatToStr(StrToFloat(text, fs), fs) == text;
  } catch (const Error&) {
    return false;
  }
}

void checkRun(const MemoryForm& before, const FormatSettings& fs) {
  MemoryForm form = before;
  const Result expected = expectedConversions(before, fs);
  const Result got = run(form, fs);
  const auto where = [&] { return "boxes/fields before:" + dump(before) + "; after:" + dump(form); };

  for (int i = 0; i < kCheckBoxCount; ++i) {
    const CheckBox b = checkBoxAt(i);
    if (form.box(b).checked != before.box(b).checked || form.box(b).colour != before.box(b).colour) {
      fail("the run must not touch a box", where());
    }
  }
  for (int i = 0; i < kEditCount; ++i) {
    const Edit e = editAt(i);
    if (form.field(e).enabled != before.field(e).enabled || form.field(e).visible != before.field(e).visible) {
      fail("the run must not enable, disable, show or hide a field", where());
    }
  }

  if (expected.outcome != Outcome::Done) {
    if (got.outcome != expected.outcome || got.message != expected.message) {
      fail("the first input that fails to convert must raise its error", where() + ": expected '" +
               escaped(expected.message) + "', got '" + escaped(got.message) + "'");
    }
    for (int i = 0; i < kEditCount; ++i) {
      if (form.text(editAt(i)) != before.text(editAt(i))) fail("a failed conversion must change no field", where());
    }
    return;
  }
  if (got.outcome == Outcome::Convert) fail("ConvertError after all inputs converted", where() + ": " + escaped(got.message));

  for (int i = 0; i < kEditCount; ++i) {
    const Edit e = editAt(i);
    const std::string& now = form.text(e);
    if (now == before.text(e) || now.empty()) continue;
    const auto what = [&] { return fieldName(e) + " got '" + escaped(now) + "'; " + where(); };
    if (e == Edit::Edit1 && (now == "6" || now == "12")) continue;
    if (e == Edit::Edit2 && (now == "3" || now == "50")) continue;
    if (!isResult(e)) fail("an input field may only get its bound or be emptied", what());
    if (got.outcome == Outcome::Overflow) fail("no result may be written before an overflow", what());
    if (!isNumberText(now, fs)) fail("a result must be a number in the general format", what());
  }

  if (got.outcome == Outcome::Done) {
    MemoryForm second = form;
    if (run(second, fs).outcome == Outcome::Convert) fail("a second run must convert every field", "after the first run:" + dump(form));
  }
}

}  // namespace
}  // namespace skarnel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace skarnel;
  if (size < 2) return 0;
  MemoryForm form;
  for (int i = 0; i < kCheckBoxCount; ++i) form.setChecked(checkBoxAt(i), ((data[0] >> i) & 1) != 0);
  const FormatSettings fs = fuzz::separatorFromByte(data[1]);
  std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  std::string expanded;
  if (fuzz::expandsRuns(data[1])) {
    expanded = fuzz::expandRuns(rest);
    rest = expanded;
  }
  for (int i = 0; i < kEditCount && !rest.empty(); ++i) {
    const std::size_t cut = rest.find('\n');
    form.setText(editAt(i), rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  }
  fuzz::checkRun(form, fs);
  return 0;
}
