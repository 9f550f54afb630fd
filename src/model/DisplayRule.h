// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvanta {

// How a channel's value becomes the text of its value box.
enum class DisplayRule {
    Integer,      // rounded half to even, plain digits
    TwoDecimals,  // picture "0.00", halves away from zero
    OnOff,        // "OFF" for 0, "ON" for 1
};

}  // namespace orvanta
