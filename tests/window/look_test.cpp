// The test class lives in its header, where Qt's moc finds it.
#include <QTest>

#include "look_test.h"

QTEST_MAIN(skarnel::LookTest)
