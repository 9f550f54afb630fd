// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/ArrivalStamp.h"

#include <algorithm>

#include "kiss/TimeStampRule.h"

namespace orvanta {

ArrivalStamp::Frame ArrivalStamp::For(std::chrono::system_clock::time_point arrival) {
    using namespace std::chrono;
    // A clock set before 1970 has no such stamp; it is written as 1970.
    const auto ms =
        std::max<std::int64_t>(0, duration_cast<milliseconds>(arrival.time_since_epoch()).count());
    Frame frame{};
    frame[0] = TimeStampRule::BinaryStampCommand;
    for (std::size_t i = 0; i < 8; ++i) {
        frame[8 - i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(ms) >> (8 * i));
    }
    return frame;
}

}  // namespace orvanta
