/*
 * Builds the window's QtTest suites, a new instance of each, for the test program's main to run
 * one after another.
 */
#include "WindowTestSuites.h"

#include "ExportCommandsTest.h"
#include "MainWindowTest.h"

namespace orvanta::test {

std::vector<std::unique_ptr<QObject>> WindowTestSuites() {
    std::vector<std::unique_ptr<QObject>> suites;
    suites.push_back(std::make_unique<MainWindowTest>());
    suites.push_back(std::make_unique<ExportCommandsTest>());
    return suites;
}

}  // namespace orvanta::test
