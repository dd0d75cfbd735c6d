#pragma once

#include "TestEnvironment.h"

#include <QMWidgets/application/App.h>

#include <QtTest>

namespace TestSupport {

// The application object is the QApplication, so it is built here, before qExec installs
// the test framework's message handler (a program's silent handler would otherwise win).
template <typename AppType, typename TestType>
int runTests(int argc, char** argv)
{
    prepareEnvironment();
    AppType application(argc, argv, QStringLiteral("Zarvell"), QStringLiteral("Strumbrella"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.3"));
    TestType test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace TestSupport

#define STRUMBRELLA_TEST_MAIN_WITH_APP(AppClass, TestClass)                                                    \
    int main(int argc, char** argv)                                                                            \
    {                                                                                                          \
        return TestSupport::runTests<AppClass, TestClass>(argc, argv);                                        \
    }

#define STRUMBRELLA_TEST_MAIN(TestClass) STRUMBRELLA_TEST_MAIN_WITH_APP(QMWidgets::App, TestClass)
