// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/FormEncoding.h"
#include "net/SidsStation.h"

namespace orvanta {

// One received frame as a frame database takes it from a station: the
// form fields of its POST, in the order the database documents them.
namespace SidsReport {

// `frame` is the radio frame without the KISS command byte; `rxMs` the
// reception time, milliseconds since 1970 UTC.
std::vector<FormEncoding::Field> Fields(const SidsStation& station,
                                        std::span<const std::uint8_t> frame, std::int64_t rxMs,
                                        std::string_view version);
std::string Body(const SidsStation& station, std::span<const std::uint8_t> frame, std::int64_t rxMs,
                 std::string_view version);

}  // namespace SidsReport

}  // namespace orvanta
