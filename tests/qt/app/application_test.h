// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object names its desktop entry and gives its windows the
// program's icon, also where no icon theme holds it.

#include <QObject>

class ApplicationTest : public QObject {
  Q_OBJECT
 private slots:
  static void namesItsLauncherAndCarriesItsIcon();
};
