// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowShellTest.h"
#include "WindowTestMain.h"

// Builds the test program that runs WindowShellTest through the shared window-test main.
ORVANTA_WINDOW_TEST_MAIN(orvanta::test::WindowShellTest)

#include "moc_WindowShellTest.cpp"
