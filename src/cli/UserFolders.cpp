// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/UserFolders.h"

namespace orvanta::cli {

namespace {

// The XDG variable counts only when it is set, non-empty and absolute. Otherwise an absolute HOME
// plus underHome is used, and otherwise an empty path means unknown. For example,
// XDG_CONFIG_HOME="cfg" with HOME="/home/u" gives "/home/u/.config".
std::filesystem::path Base(const UserFolders::Lookup& variable, const char* xdgName,
                           const char* underHome) {
    const std::optional<std::string> xdg = variable(xdgName);
    if (xdg && !xdg->empty() && xdg->front() == '/') {
        return *xdg;
    }
    const std::optional<std::string> home = variable("HOME");
    if (home && !home->empty() && home->front() == '/') {
        return std::filesystem::path(*home) / underHome;
    }
    return {};
}

std::filesystem::path Within(const std::filesystem::path& base) {
    // An empty base stays empty, so an unknown folder does not become the relative path "orvanta".
    return base.empty() ? base : base / "orvanta";
}

}  // namespace

UserFolders UserFolders::FromEnvironment(const Lookup& variable, std::filesystem::path program) {
    // The config and data folders fall back separately, each to its own place under HOME.
    return {std::move(program), Within(Base(variable, "XDG_CONFIG_HOME", ".config")),
            Within(Base(variable, "XDG_DATA_HOME", ".local/share"))};
}

}  // namespace orvanta::cli
