// SPDX-License-Identifier: GPL-3.0-or-later
#include "SatelliteFieldsTest.h"
#include "WindowTestMain.h"

// Runs SatelliteFieldsTest through the shared window-test entry macro, with its moc code included.
ORVANTA_WINDOW_TEST_MAIN(orvanta::test::SatelliteFieldsTest)

#include "moc_SatelliteFieldsTest.cpp"
