// SPDX-License-Identifier: GPL-3.0-or-later
#include "SatelliteScreenTest.h"
#include "WindowTestMain.h"

// Runs SatelliteScreenTest through the shared window-test entry macro, with its moc code included.
ORVANTA_WINDOW_TEST_MAIN(orvanta::test::SatelliteScreenTest)

#include "moc_SatelliteScreenTest.cpp"
