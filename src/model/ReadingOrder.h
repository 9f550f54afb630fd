// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvanta::ReadingOrder {

// The order both programs read the chosen logs in, so that record numbers and
// carried-over reception times are the same in each: by full path,
// alphabetically, ignoring case for every script (Unicode case folding of
// UTF-8 names). A byte that is not part of valid UTF-8 sorts as if it were
// the code point U+DC00 + byte, so names in older encodings have a place of
// their own; paths that fold to the same text go by their bytes.
std::vector<std::string> Sort(std::vector<std::string> paths);

// The same order as positions in `paths`: the first to read, then the next.
std::vector<std::size_t> Positions(const std::vector<std::string>& paths);

// True when `a` comes before `b`; both are compared as given.
bool Before(std::string_view a, std::string_view b);

}  // namespace orvanta::ReadingOrder
