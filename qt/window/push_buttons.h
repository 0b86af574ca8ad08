// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's push buttons. Every one of them is pressed by Enter (Return or
// the keypad's Enter) while it has the keyboard focus, as by Space, without
// being the window's default button: Enter in a field still presses nothing.
// A class button also shows whether the class box beneath it is ticked.

#include <QPushButton>

class QCheckBox;

namespace skarnel {

class PushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A class button lies over the square of its class box and hides it. It draws
// the box's tick in the style's own check-box look on its face instead, so the
// row still reads as a check box whose square is the button, and it follows
// every change of the tick, from a button or from a click on the caption.
// The button stays a plain push button; the box keeps its checked state for
// screen readers.
class ClassButton final : public PushButton {
 public:
  ClassButton(const QCheckBox* box, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QCheckBox* box_;
};

}  // namespace skarnel
