// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The test class lives in its header, where Qt's moc finds it.
#include <QTest>

#include "main_window_test.h"

QTEST_MAIN(skarnel::MainWindowTest)
