#pragma once

#include <QObject>
#include <memory>
#include <vector>

namespace orvanta::test {

// Every QtTest suite of the window, run in turn by one test program.
std::vector<std::unique_ptr<QObject>> WindowTestSuites();

}  // namespace orvanta::test
