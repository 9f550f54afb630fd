// SPDX-License-Identifier: GPL-3.0-or-later
#include "SatelliteWindowTest.h"
#include "WindowTestMain.h"

// Builds the test program's entry point around SatelliteWindowTest.
ORVANTA_WINDOW_TEST_MAIN(orvanta::test::SatelliteWindowTest)

#include "moc_SatelliteWindowTest.cpp"
