// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_names.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string_view>

#include "form1.h"
#include "form1_layout.h"

namespace skarnel {
namespace {

// A row of the window's layout, looked up while compiling: a name that is not
// in the layout, or not of the kind asked for, fails the build.
consteval const layout::Control* row(std::string_view name, layout::Kind kind) {
  const auto* found = std::find_if(layout::kForm1.begin(), layout::kForm1.end(), [&](const layout::Control& c) {
    return c.name == name && c.kind == kind;
  });
  if (found == layout::kForm1.end()) throw std::invalid_argument("no such control in the layout");
  return found;
}
consteval const layout::Control* label(std::string_view name) { return row(name, layout::TLabel); }
consteval const layout::Control* classBox(std::string_view name) { return row(name, layout::TCheckBox); }

// The heading over the result part ("Ergebnis:") opens each result's name.
constexpr const layout::Control* kResultsHeading = label("Label32");
// One heading stands over both columns of EWD fields: its first part names
// the wing column, its second the stabiliser column.
constexpr const layout::Control* kColumnHeading = label("Label35");
// The two lines of measuring advice between the EWD rows, and the line that
// says what EWD stands for.
constexpr std::array<const layout::Control*, 2> kMeasuringAdvice{label("Label44"), label("Label45")};
constexpr const layout::Control* kEwdMeaning = label("Label46");

enum class Role : std::uint8_t { input, result };
enum class Column : std::uint8_t { none, wing, stabiliser };
enum class Note : std::uint8_t { none, measuring, ewdMeaning };

// The labels that name an edit field on the window: its caption on the left
// (for an EWD field, the row), its unit on the right and, for a square unit,
// the small raised "2" after it.
struct FieldWords {
  Edit field;
  Role role;
  const layout::Control* caption;
  Column column;
  const layout::Control* unit;
  const layout::Control* raised;
  Note note;
};

using enum Role;
using enum Column;

constexpr std::array<FieldWords, kEditCount> kFields{{
    // field      role    caption           column      unit              raised            note
    {Edit::Edit1,  input,  label("Label1"),  none,       nullptr,          nullptr,          Note::none},  // cells, range in the caption
    {Edit::Edit2,  input,  label("Label2"),  none,       label("Label7"),  nullptr,          Note::none},  // static current
    {Edit::Edit3,  input,  label("Label12"), none,       label("Label13"), nullptr,          Note::none},  // capacity
    {Edit::Edit4,  result, label("Label3"),  none,       label("Label8"),  nullptr,          Note::none},  // voltage under load
    {Edit::Edit5,  result, label("Label4"),  none,       label("Label9"),  nullptr,          Note::none},  // input power
    {Edit::Edit6,  result, label("Label5"),  none,       label("Label6"),  nullptr,          Note::none},  // model weight up to
    {Edit::Edit7,  result, label("Label11"), none,       label("Label14"), nullptr,          Note::none},  // flight time
    {Edit::Edit8,  input,  label("Label15"), none,       label("Label18"), nullptr,          Note::none},  // span
    {Edit::Edit9,  input,  label("Label16"), none,       label("Label19"), nullptr,          Note::none},  // chord
    {Edit::Edit10, input,  label("Label22"), none,       label("Label23"), nullptr,          Note::none},  // model weight
    {Edit::Edit11, result, label("Label17"), none,       label("Label20"), label("Label21"), Note::none},  // wing area
    {Edit::Edit12, result, label("Label24"), none,       label("Label25"), label("Label26"), Note::none},  // wing loading
    {Edit::Edit13, input,  label("Label27"), none,       label("Label28"), nullptr,          Note::none},  // static thrust
    {Edit::Edit14, input,  label("Label29"), wing,       label("Label36"), nullptr,          Note::none},
    {Edit::Edit15, input,  label("Label33"), wing,       label("Label37"), nullptr,          Note::measuring},
    {Edit::Edit16, input,  label("Label34"), wing,       label("Label38"), nullptr,          Note::measuring},
    {Edit::Edit17, input,  label("Label29"), stabiliser, label("Label39"), nullptr,          Note::none},
    {Edit::Edit18, input,  label("Label33"), stabiliser, label("Label40"), nullptr,          Note::measuring},
    {Edit::Edit19, input,  label("Label34"), stabiliser, label("Label41"), nullptr,          Note::measuring},
    {Edit::Edit20, result, label("Label42"), none,       label("Label43"), nullptr,          Note::ewdMeaning},  // EWD
}};

// Every field has its row, in field order.
constexpr bool everyFieldOnce() {
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    if (kFields[i].field != editAt(static_cast<int>(i))) return false;
  }
  return true;
}
static_assert(everyFieldOnce());

// The buttons without a caption: a class button says which class it selects,
// in the words of the class box beneath it; a mode button what it asks for.
struct ButtonPurpose {
  Button button;
  const layout::Control* selects;
  std::u16string_view purpose;
};

constexpr std::array<ButtonPurpose, 9> kButtons{{
    {Button::Button3, classBox("CheckBox2"), {}},
    {Button::Button4, classBox("CheckBox3"), {}},
    {Button::Button5, classBox("CheckBox4"), {}},
    {Button::Button6, classBox("CheckBox5"), {}},
    {Button::Button7, classBox("CheckBox6"), {}},
    {Button::Button8, classBox("CheckBox7"), {}},
    {Button::Button9, classBox("CheckBox8"), {}},
    {Button::Button10, nullptr, u"Elektroantrieb: Zellen, Strom und Kapazität eingeben"},
    {Button::Button11, nullptr, u"Standschub eingeben"},
}};

QString captionOf(const layout::Control* control) { return QStringView(control->caption).toString(); }
QString nameOf(const layout::Control& control) {
  return QLatin1String(control.name.data(), static_cast<qsizetype>(control.name.size()));
}

// A caption as it is read: without the runs of blanks that set it out on the
// window, and without the "=" with which it introduces its field ("EWD=").
QString spoken(const layout::Control* control) {
  QString text = captionOf(control).simplified();
  if (text.endsWith(u'=')) text = text.chopped(1).trimmed();
  return text;
}

// The small raised digits after a unit are its exponent: "dm" and a raised
// "2" read as dm².
QString raised(const layout::Control* control) {
  static constexpr std::u16string_view kSuperscripts = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
  QString text = spoken(control);
  for (QChar& c : text) {
    if (c >= u'0' && c <= u'9') c = QChar(kSuperscripts[static_cast<std::size_t>(c.unicode() - u'0')]);
  }
  return text;
}

QString fieldName(const FieldWords& words) {
  QStringList parts{spoken(words.caption)};
  if (words.column != none) {
    const QStringList columns = captionOf(kColumnHeading).split(u' ', Qt::SkipEmptyParts);
    parts << columns.at(words.column == wing ? 0 : 1);
  }
  if (words.unit != nullptr) parts << spoken(words.unit) + (words.raised != nullptr ? raised(words.raised) : QString());
  const QString name = parts.join(QStringLiteral(", "));
  return words.role == result ? spoken(kResultsHeading) + u' ' + name : name;
}

QString fieldNote(Note note) {
  switch (note) {
    case Note::measuring:
      return spoken(kMeasuringAdvice[0]) + u' ' + spoken(kMeasuringAdvice[1]);
    case Note::ewdMeaning:
      return spoken(kEwdMeaning);
    case Note::none:
      break;
  }
  return {};
}

// A class box's caption sets the class and its sink rate apart with blanks,
// and the rate's minus apart from its digits: "sehr gut        -  9 m/s". Read
// aloud, the blanks would be lost or read as a long pause; the rate is one
// number, written with a true minus sign so that it is read as "minus".
struct ClassCaption {
  QString name;  // sehr gut
  QString rate;  // −9 m/s
};

ClassCaption classCaptionOf(const layout::Control* box) {
  const QString caption = captionOf(box).simplified();
  const qsizetype minus = caption.lastIndexOf(u'-');
  return {caption.left(minus).trimmed(), u'\u2212' + caption.mid(minus + 1).trimmed()};
}

// Steigklasse „sehr gut“ (−9 m/s) wählen
QString selectsClass(const layout::Control* box) {
  const ClassCaption climb = classCaptionOf(box);
  return QStringLiteral("Steigklasse „%1“ (%2) wählen").arg(climb.name, climb.rate);
}

// A label read as the parts its caption shows: where runs of blanks set the
// parts over the blocks beneath them (the two bold headings), the parts are
// read one after the other with a pause between them, "Tragfläche,
// Höhenleitwerk"; a blank at either end is not read at all.
QString readAsParts(const QString& caption) {
  static const QRegularExpression kLayoutBlanks(QStringLiteral(" {2,}"));
  return caption.trimmed().split(kLayoutBlanks).join(QStringLiteral(", "));
}

// Every group box of the window is a separator: a narrow framed bar between
// its blocks, 9 pixels wide or high.
constexpr bool groupBoxesAreSeparators() {
  return std::all_of(layout::kForm1.begin(), layout::kForm1.end(), [](const layout::Control& c) {
    return c.kind != layout::TGroupBox || c.width == 9 || c.height == 9;
  });
}
static_assert(groupBoxesAreSeparators());

// The window is the program's main window, and a screen reader says so
// ("frame") when the user arrives in it; a plain widget would be read as an
// anonymous filler. Its group boxes are read as the separators they are,
// without the placeholder caption that their width hides.
QAccessibleInterface* windowRoles(const QString& className, QObject* object) {
  if (className == QLatin1String(TForm1::staticMetaObject.className())) {
    if (auto* form = qobject_cast<TForm1*>(object)) return new QAccessibleWidget(form, QAccessible::Window);
  }
  if (className == QLatin1String(QGroupBox::staticMetaObject.className())) {
    auto* box = qobject_cast<QGroupBox*>(object);
    if (box != nullptr && qobject_cast<const TForm1*>(box->parentWidget()) != nullptr) {
      return new QAccessibleWidget(box, QAccessible::Separator);
    }
  }
  return nullptr;
}

// The label, box or other control of that row on the window.
template <typename T>
T* onWindow(const TForm1& form, const layout::Control* control) {
  return form.findChild<T*>(nameOf(*control), Qt::FindDirectChildrenOnly);
}

}  // namespace

void giveRolesForScreenReaders() {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(windowRoles); });
}

// cppcheck-suppress constParameter ; the names go onto the window's controls
void nameForScreenReaders(TForm1& form) {
  for (const FieldWords& words : kFields) {
    QLineEdit* field = form.control(words.field);
    field->setAccessibleName(fieldName(words));
    if (words.note != Note::none) field->setAccessibleDescription(fieldNote(words.note));
    // The labels beside the field are its labels for a screen reader too. A
    // caption that stands before both columns of EWD fields (the rows of the
    // EWD block) labels the field next to it, that of the wing.
    for (const layout::Control* beside : {words.caption, words.unit, words.raised}) {
      if (beside == nullptr) continue;
      auto* shown = onWindow<QLabel>(form, beside);
      if (shown->buddy() == nullptr) shown->setBuddy(field);
    }
  }
  for (const ButtonPurpose& purpose : kButtons) {
    const QString text =
        purpose.selects != nullptr ? selectsClass(purpose.selects) : QStringView(purpose.purpose).toString();
    QPushButton* button = form.control(purpose.button);
    button->setAccessibleName(text);
    button->setToolTip(text);
    // The class box itself reads as its class and rate: "sehr gut, −9 m/s".
    if (purpose.selects != nullptr) {
      const ClassCaption climb = classCaptionOf(purpose.selects);
      onWindow<QCheckBox>(form, purpose.selects)->setAccessibleName(climb.name + QStringLiteral(", ") + climb.rate);
    }
  }
  for (QLabel* label : form.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
    const QString parts = readAsParts(label->text());
    if (parts != label->text()) label->setAccessibleName(parts);
  }
}

}  // namespace skarnel
