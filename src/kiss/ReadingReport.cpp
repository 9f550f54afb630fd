// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiss/ReadingReport.h"

namespace orvanta {

std::string CountText(std::uint64_t n, std::string_view one, std::string_view many) {
    std::string text = std::to_string(n);
    text += ' ';
    // Only exactly 1 takes the singular, so 0 gives "0 beacons", as 2 does.
    text += n == 1 ? one : many;
    return text;
}

}  // namespace orvanta
