// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace orvanta {

// A time series database that stores some lines of a batch and not others
// (points older than the retention policy, a field of another type, a line
// it cannot read) answers with an error whose text says "partial write" and
// ends the count of points it dropped with "dropped=N"; lines it could not
// read are named one by one ("unable to parse '…'") and not in that count.
// The 1.x servers answer so with 400, the 2.x ones with 422 (some with 500).
// The lines stored are stored: sending the batch again would only be
// refused again.
namespace InfluxPartialWrite {

// How many of the batch's `lines` the server did not store, when `body`
// tells of a partial write with its count; none for any other answer.
std::optional<std::size_t> NotStored(std::string_view body, std::size_t lines);

}  // namespace InfluxPartialWrite

}  // namespace orvanta
