// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "push_buttons.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace skarnel {

void PushButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter with Shift, Ctrl or Alt stays free for whatever the desktop does with it.
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    click();
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

ClassButton::ClassButton(const QCheckBox* box, QWidget* parent) : PushButton(parent), box_(box) {
  connect(box, &QCheckBox::toggled, this, [this] { update(); });
}

void ClassButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  QStylePainter painter(this);
  QStyleOptionButton square;
  square.initFrom(this);
  square.state |= box_->isChecked() ? QStyle::State_On : QStyle::State_Off;
  if (isDown()) square.state |= QStyle::State_Sunken;
  // The style's check square, kept two pixels inside the button's edge so
  // that the button's own frame and focus stay visible around it.
  const QSize wanted(style()->pixelMetric(QStyle::PM_IndicatorWidth, &square, this),
                     style()->pixelMetric(QStyle::PM_IndicatorHeight, &square, this));
  const QRect inside = rect().adjusted(2, 2, -2, -2);
  square.rect = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, wanted.boundedTo(inside.size()), inside);
  painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, square);
}

}  // namespace skarnel
