// SPDX-License-Identifier: GPL-3.0-or-later
#include "LiveWindowTest.h"
#include "WindowTestMain.h"

// Entry point that runs the LiveWindowTest slots through the shared window-test main macro.
ORVANTA_WINDOW_TEST_MAIN(orvanta::test::LiveWindowTest)

#include "moc_LiveWindowTest.cpp"
