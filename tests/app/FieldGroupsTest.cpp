// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FieldGroups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvanta::app {
namespace {

// HeadingOf drops the last dot-separated step of a path, and an index stays inside its step:
// "frame.header.repeaters[1].ssid" loses ".ssid" and keeps "[1]". A path with no dot, even one
// ending in an index such as "samples[0]", has the empty heading, as does the empty path.
TEST(FieldGroupsTest, AFieldStandsUnderItsPathWithoutTheLastStep) {
    struct Case {
        const char* path;
        const char* heading;
    };
    const Case cases[] = {
        {"header.src_call", "header"},
        {"body.scaled_s0", "body"},
        {"frame.header.dest.callsign_ror.callsign", "frame.header.dest.callsign_ror"},
        {"frame.header.repeaters[1].ssid", "frame.header.repeaters[1]"},
        {"frame.payload.body.samples[3]", "frame.payload.body"},  // an item of a list
        {"batt_voltage", ""},                                     // the top level
        {"samples[0]", ""},
        {"", ""},
    };
    // SCOPED_TRACE tags each failure with the path, because every case runs inside the same test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FieldGroups::HeadingOf(c.path), c.heading);
    }
}

// Headings in the order of their first field; fields keep their order
// within their heading; the top-level fields lead.
TEST(FieldGroupsTest, FieldsAreGatheredUnderTheirHeadingsInOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> paths;
        std::vector<FieldGroups::Group> groups;
    };
    // Each group lists indices into paths, rising, and the empty heading of top-level fields comes
    // first even when no such field leads the list.
    const Case cases[] = {
        {"no fields", {}, {}},
        {"only top-level fields", {"a", "b[0]", "c"}, {{"", {0, 1, 2}}}},
        {"two structures",
         {"header.src_call", "header.dest_call", "body.scaled_s0", "body.f0"},
         {{"header", {0, 1}}, {"body", {2, 3}}}},
        {"a structure coming back later",
         {"header.a", "body.x", "header.b", "body.y", "trailer.crc"},
         {{"header", {0, 2}}, {"body", {1, 3}}, {"trailer", {4}}}},
        {"top-level fields first, wherever they stand",
         {"header.a", "kind", "body.x", "crc"},
         {{"", {1, 3}}, {"header", {0}}, {"body", {2}}}},
        {"nested structures are headings of their own",
         {"frame.header.control", "frame.header.dest.ssid", "frame.header.pid"},
         {{"frame.header", {0, 2}}, {"frame.header.dest", {1}}}},
        {"items of a list of structures",
         {"cells[0].volts", "cells[1].volts", "cells[0].temp"},
         {{"cells[0]", {0, 2}}, {"cells[1]", {1}}}},
    };
    // SCOPED_TRACE names the case so a failure shows which path list produced it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<FieldGroups::Group> groups = FieldGroups::Gather(c.paths);
        // ASSERT_EQ returns from the whole test on a count mismatch, so the loop below never
        // indexes past the end of c.groups.
        ASSERT_EQ(groups.size(), c.groups.size());
        for (std::size_t g = 0; g < groups.size(); ++g) {
            EXPECT_EQ(groups[g].heading, c.groups[g].heading);
            // Whole vectors are compared, so both membership and order of the field indices count.
            EXPECT_EQ(groups[g].fields, c.groups[g].fields);
        }
    }
}

}  // namespace
}  // namespace orvanta::app
