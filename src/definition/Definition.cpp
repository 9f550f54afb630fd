// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/Definition.h"

namespace orvanta::definition {

namespace {

// Cuts a path at each "::": "a::b" gives {"a", "b"}, and a path without "::" gives itself alone,
// so parts[0] always exists.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find("::", start);
        parts.push_back(path.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 2;
    }
}

}  // namespace

// The first part is looked up in the nested types of scope and then of each lexical parent
// outwards; the remaining parts then descend through nested types, and any miss gives -1.
int Definition::FindType(int scope, std::string_view path) const {
    const std::vector<std::string_view> parts = SplitPath(path);
    int found = -1;
    for (int t = scope; t >= 0 && found < 0; t = types[static_cast<std::size_t>(t)].lexicalParent) {
        const auto& nested = types[static_cast<std::size_t>(t)].types;
        if (auto it = nested.find(parts[0]); it != nested.end()) {
            found = it->second;
        }
    }
    // The top type is in no type's nested map, so a path may also start with its name:
    // "beacon::hdr" finds types[0] and then its nested hdr.
    if (found < 0 && parts[0] == types[0].name) {
        found = 0;
    }
    for (std::size_t i = 1; i < parts.size() && found >= 0; ++i) {
        const auto& nested = types[static_cast<std::size_t>(found)].types;
        auto it = nested.find(parts[i]);
        found = it == nested.end() ? -1 : it->second;
    }
    return found;
}

// A qualified name resolves its owner with FindType and looks only in that owner's enums; a bare
// name is searched from scope outwards, without FindType's fallback to the top type's name.
int Definition::FindEnum(int scope, std::string_view path) const {
    const std::size_t split = path.rfind("::");
    if (split != std::string_view::npos) {
        const int owner = FindType(scope, path.substr(0, split));
        if (owner < 0) {
            return -1;
        }
        const auto& own = types[static_cast<std::size_t>(owner)].enums;
        auto it = own.find(path.substr(split + 2));
        return it == own.end() ? -1 : it->second;
    }
    for (int t = scope; t >= 0; t = types[static_cast<std::size_t>(t)].lexicalParent) {
        const auto& own = types[static_cast<std::size_t>(t)].enums;
        if (auto it = own.find(path); it != own.end()) {
            return it->second;
        }
    }
    return -1;
}

}  // namespace orvanta::definition
