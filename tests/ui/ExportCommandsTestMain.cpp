// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportCommandsTest.h"
#include "WindowTestMain.h"

// Its slots are found as tests through the moc file included below.
ORVANTA_WINDOW_TEST_MAIN(orvanta::test::ExportCommandsTest)

#include "moc_ExportCommandsTest.cpp"
