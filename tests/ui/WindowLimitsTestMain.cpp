// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowLimitsTest.h"
#include "WindowTestMain.h"

// Entry point that runs the WindowLimitsTest slots; the moc include below supplies the class's
// meta-object code.
ORVANTA_WINDOW_TEST_MAIN(orvanta::test::WindowLimitsTest)

#include "moc_WindowLimitsTest.cpp"
