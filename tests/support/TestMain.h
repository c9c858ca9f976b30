#pragma once

#include "TestDatabase.h"

#include <QCoreApplication>
#include <QTest>

// main() of a model test: skipped (exit 77) when asked to run on a server that was not given.
#define VTR_TEST_MAIN(TestObject)                                                                            \
    int main(int argc, char* argv[]) {                                                                       \
        QCoreApplication app(argc, argv);                                                                    \
        if (const int skip = TestDatabase::skipCode())                                                       \
            return skip;                                                                                     \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
