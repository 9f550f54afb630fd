// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowSuites.h"

#include <QApplication>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta::test::WindowSuites {

namespace {

// Filled while the suites' files initialise, before main runs.
std::map<std::string, Run, std::less<>>& Suites() {
    static std::map<std::string, Run, std::less<>> suites;
    return suites;
}

}  // namespace

bool Add(const char* name, Run run) {
    const std::string_view qualified(name);
    const std::size_t colons = qualified.rfind("::");
    Suites().emplace(colons == std::string_view::npos ? qualified : qualified.substr(colons + 2),
                     run);
    return true;
}

}  // namespace orvanta::test::WindowSuites

// orvanta-window-suites SUITE [QtTest options]: runs one suite off screen
// unless a platform was chosen.
int main(int argc, char** argv) {
    const auto& suites = orvanta::test::WindowSuites::Suites();
    const auto found = argc > 1 ? suites.find(std::string_view(argv[1])) : suites.end();
    if (found == suites.end()) {
        std::fprintf(stderr, "usage: %s SUITE [QtTest options]\nsuites:\n", argv[0]);
        for (const auto& [name, run] : suites) {
            std::fprintf(stderr, "  %s\n", name.c_str());
        }
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // QtTest reads its own options; the suite's name is not one of them.
    std::vector<char*> args(argv, argv + argc);
    args.erase(args.begin() + 1);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    QApplication app(count, args.data());
    return found->second(count, args.data()) == 0 ? 0 : 1;
}
