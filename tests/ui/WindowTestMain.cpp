#include <QApplication>
#include <QTest>

#include "WindowTestSuites.h"

int main(int argc, char** argv) {
    // Test discovery runs this binary during the build, where there is no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    int failed = 0;
    for (auto& suite : orvanta::test::WindowTestSuites()) {
        failed += QTest::qExec(suite.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
