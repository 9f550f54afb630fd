// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowScreenTest.h"
#include "WindowTestMain.h"

// Builds the test program for WindowScreenTest through the shared window-test main macro.
ORVANTA_WINDOW_TEST_MAIN(orvanta::test::WindowScreenTest)

#include "moc_WindowScreenTest.cpp"
