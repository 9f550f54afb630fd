// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenFormatsTest.h"
#include "WindowTestMain.h"

// The generated meta-object code is compiled into this same unit.
ORVANTA_WINDOW_TEST_MAIN(orvanta::test::OpenFormatsTest)

#include "moc_OpenFormatsTest.cpp"
