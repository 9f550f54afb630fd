// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvanta::app {

// The satellite window's headings: a field stands under the structure its
// path comes from, the path without its last step (`header.src_call` under
// `header`, `frame.body.samples[3]` under `frame.body`). Fields at the top
// level (`batt_voltage`, `samples[0]`) stand under no heading.
namespace FieldGroups {

// The heading of a field of `path`; empty at the top level.
std::string HeadingOf(std::string_view path);

struct Group {
    std::string heading;      // empty: the top-level fields
    std::vector<int> fields;  // indices into the paths given, in their order
};

// The fields of `paths` gathered under their headings, the headings in the
// order of their first field. The top-level fields come first, whatever
// their place: standing after a heading they would look as if under it.
std::vector<Group> Gather(const std::vector<std::string>& paths);

}  // namespace FieldGroups

}  // namespace orvanta::app
