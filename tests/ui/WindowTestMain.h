// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTest>

#include "WindowSuites.h"

// Adds one QtTest suite to the window suites' program (see WindowSuites.h).
// The file that uses it includes its suite's moc_*.cpp after it, so that the
// suite's header, which holds the tests, is compiled once and not twice.
// Each registration has a name of its own, as the suites are compiled a few
// to a file.
#define ORVANTA_WINDOW_TEST_MAIN(Suite) ORVANTA_WINDOW_TEST_ADD(Suite, __COUNTER__)
#define ORVANTA_WINDOW_TEST_ADD(Suite, n) ORVANTA_WINDOW_TEST_ADD_NAMED(Suite, n)
#define ORVANTA_WINDOW_TEST_ADD_NAMED(Suite, n)                              \
    static const bool orvantaSuiteAdded##n =                                 \
        orvanta::test::WindowSuites::Add(#Suite, [](int argc, char** argv) { \
            Suite suite;                                                     \
            return QTest::qExec(&suite, argc, argv);                         \
        });
