// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartTest.h"
#include "WindowTestMain.h"

// The class is named with its full namespace because this file opens none.
ORVANTA_WINDOW_TEST_MAIN(orvanta::test::ChartTest)

#include "moc_ChartTest.cpp"
