// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/SidsReport.h"

#include "formats/HexText.h"
#include "model/UtcTime.h"
#include "settings/Coordinate.h"

namespace orvanta {

// One field per name, in a fixed order. rxMs becomes an ISO time with milliseconds, and the frame
// bytes become upper-case hex.
std::vector<FormEncoding::Field> SidsReport::Fields(const SidsStation& station,
                                                    std::span<const std::uint8_t> frame,
                                                    std::int64_t rxMs, std::string_view version) {
    return {
        {"noradID", std::to_string(station.NoradId)},
        {"source", station.CallSign},
        {"timestamp", UtcTime::IsoMsText(rxMs)},
        {"frame", HexText::UpperText(frame)},
        {"locator", "longLat"},
        {"longitude", Coordinate::LongitudeText(station.Longitude)},
        {"latitude", Coordinate::LatitudeText(station.Latitude)},
        {"version", std::string(version)},
    };
}

std::string SidsReport::Body(const SidsStation& station, std::span<const std::uint8_t> frame,
                             std::int64_t rxMs, std::string_view version) {
    // Built from Fields, so the encoded body always matches the field list.
    return FormEncoding::Encode(Fields(station, frame, rxMs, version));
}

}  // namespace orvanta
