// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogFileDialogTest.h"
#include "WindowTestMain.h"

// Entry point that runs the LogFileDialogTest slots through the shared window-test main macro.
ORVANTA_WINDOW_TEST_MAIN(orvanta::test::LogFileDialogTest)

#include "moc_LogFileDialogTest.cpp"
