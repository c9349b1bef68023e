#include "TestsLeftOut.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Qt's regular expressions as the program itself runs them (app/main.cpp)
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
    // gtest_discover_tests runs this binary without the tests' environment
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // what this system cannot run is left out unless a filter names tests itself
    if (*TestsLeftOut())
        ::testing::GTEST_FLAG(filter) = TestsLeftOut();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
