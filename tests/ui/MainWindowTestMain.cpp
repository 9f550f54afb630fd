// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowTest.h"
#include "WindowTestMain.h"

// The class's generated meta-object code is compiled into this same unit.
ORVANTA_WINDOW_TEST_MAIN(orvanta::test::MainWindowTest)

#include "moc_MainWindowTest.cpp"
