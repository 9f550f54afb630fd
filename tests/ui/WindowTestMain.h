// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTest>

// The main of one QtTest suite: each suite is its own program, so ctest
// names each. Without a display the suite runs off screen.
#define ORVANTA_WINDOW_TEST_MAIN(Suite)                       \
    int main(int argc, char** argv) {                         \
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {  \
            qputenv("QT_QPA_PLATFORM", "offscreen");          \
        }                                                     \
        QApplication app(argc, argv);                         \
        Suite suite;                                          \
        return QTest::qExec(&suite, argc, argv) == 0 ? 0 : 1; \
    }
