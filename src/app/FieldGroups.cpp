// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FieldGroups.h"

#include <unordered_map>

namespace orvanta::app {

// A path's steps are names with an optional index of digits, so its last
// dot always ends the structure it comes from.
std::string FieldGroups::HeadingOf(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(0, dot));
}

std::vector<FieldGroups::Group> FieldGroups::Gather(const std::vector<std::string>& paths) {
    std::vector<Group> groups{Group{}};  // the top level's, taken out again when empty
    std::unordered_map<std::string, std::size_t> byHeading{{std::string(), 0}};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::string heading = HeadingOf(paths[i]);
        const auto [at, added] = byHeading.try_emplace(heading, groups.size());
        if (added) {
            groups.push_back(Group{std::move(heading), {}});
        }
        groups[at->second].fields.push_back(static_cast<int>(i));
    }
    if (groups.front().fields.empty()) {
        groups.erase(groups.begin());
    }
    return groups;
}

}  // namespace orvanta::app
