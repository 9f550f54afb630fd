// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace orvanta {

// The receiving station as a frame database records it with each frame.
struct SidsStation {
    std::string CallSign;
    std::uint32_t NoradId = 0;  // the satellite's catalogue number
    double Latitude = 0;        // degrees, north positive
    double Longitude = 0;       // degrees, east positive
};

}  // namespace orvanta
