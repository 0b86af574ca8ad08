// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_reader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <mutex>
#include <string>

#include "accessible_names.h"
#include "form1.h"
#include "main_window.h"
#include "form1_layout.h"

namespace skarnel {
namespace {

QString nameOf(const layout::Control& control) {
  return QLatin1String(control.name.data(), static_cast<qsizetype>(control.name.size()));
}

// The window is the program's main window, and a screen reader says so
// ("frame") when the user arrives in it; a plain widget would be read as an
// anonymous filler. Its group boxes are read as the separators they are,
// without the placeholder caption that their width hides.
QAccessibleInterface* windowRoles(const QString& className, QObject* object) {
  if (className == QLatin1String(TForm1::staticMetaObject.className())) {
    // Inside the window with the menu bar, the form is the window's client
    // area, a pane beside the bar.
    if (auto* form = qobject_cast<TForm1*>(object)) {
      return new QAccessibleWidget(form, form->isWindow() ? QAccessible::Window : QAccessible::Pane);
    }
  }
  if (className == QLatin1String(MainWindow::staticMetaObject.className())) {
    if (auto* window = qobject_cast<MainWindow*>(object)) return new QAccessibleWidget(window, QAccessible::Window);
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
T* onWindow(const TForm1& form, const layout::Control& control) {
  return form.findChild<T*>(nameOf(control), Qt::FindDirectChildrenOnly);
}

}  // namespace

void giveRolesForScreenReaders() {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(windowRoles); });
}

// cppcheck-suppress constParameter ; the names go onto the window's controls
void linkLabelsToFields(TForm1& form) {
  for (int i = 0; i < kEditCount; ++i) {
    const Edit e = editAt(i);
    QLineEdit* field = form.control(e);
    for (const layout::Control* label : names::labelsOf(e).labels) {
      if (label != nullptr && names::isLabelOf(*label, e)) onWindow<QLabel>(form, *label)->setBuddy(field);
    }
  }
}

}  // namespace skarnel
