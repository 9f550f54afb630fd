// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvanta {

// One frame as a station database lists it: the frame's bytes without the
// KISS command byte, and when and by whom it was received.
struct ReceivedFrame {
    std::vector<std::uint8_t> Bytes;
    std::optional<std::int64_t> RxUnixMs;
    std::vector<std::string> Observers;
};

}  // namespace orvanta
