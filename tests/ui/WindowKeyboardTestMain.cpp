// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowKeyboardTest.h"
#include "WindowTestMain.h"

// Entry point that runs the WindowKeyboardTest slots; the moc include below supplies the class's
// meta-object code.
ORVANTA_WINDOW_TEST_MAIN(orvanta::test::WindowKeyboardTest)

#include "moc_WindowKeyboardTest.cpp"
