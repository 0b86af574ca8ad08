// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tests of the window share: a display that notes what the error box
// would have shown, and the window's controls reached by their names, as a
// user reaches them by sight.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <memory>
#include <string_view>

#include "dispatch.h"
#include "form1.h"

namespace skarnel {

class RecordingDisplay final : public ErrorDisplay {
 public:
  QStringList messages;
  void showError(std::string_view message) override {
    messages << QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
  }
};

// The window under test and its controls; each test suite makes its own.
class WindowControls {
 protected:
  std::unique_ptr<TForm1> form_;

  template <typename T = QWidget>
  [[nodiscard]] T* widget(const QString& name) const {
    return form_->findChild<T*>(name, Qt::FindDirectChildrenOnly);
  }
  [[nodiscard]] QLineEdit* edit(int n) const { return widget<QLineEdit>(QStringLiteral("Edit%1").arg(n)); }
  [[nodiscard]] QCheckBox* box(int n) const { return widget<QCheckBox>(QStringLiteral("CheckBox%1").arg(n)); }
  [[nodiscard]] QPushButton* button(int n) const { return widget<QPushButton>(QStringLiteral("Button%1").arg(n)); }
};

}  // namespace skarnel
