// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "field_text_test.h"

QTEST_MAIN(skarnel::FieldTextTest)
