// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick: a Qt window of the same size and place with no controls,
// ending after its first paint.
#include <QApplication>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.move(15, 20);
  window.resize(929, 377);
  new QuitAfterFirstPaint(&window);
  window.show();
  return QApplication::exec();
}
