#include "ExportCommandsTest.h"
#include "WindowTestMain.h"

ORVANTA_WINDOW_TEST_MAIN(orvanta::test::ExportCommandsTest)
