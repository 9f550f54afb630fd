// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's QtTest suites share one program, so the window and its
// libraries are linked once; ctest runs each suite in a process of its own
// by naming it first on the command line.
namespace orvanta::test::WindowSuites {

using Run = int (*)(int argc, char** argv);

// `name` may be qualified ("orvanta::test::ChartTest"); a suite is chosen by
// the last part. Returns true so that it can initialise a constant.
bool Add(const char* name, Run run);

}  // namespace orvanta::test::WindowSuites
