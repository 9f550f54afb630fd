// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace orvanta {

// The fixed head of every message an AGWPE server and its clients exchange:
// 36 bytes, little-endian. Port (1), 3 reserved, data kind (1), 1 reserved,
// PID (1), 1 reserved, call from (10), call to (10), data length (4),
// 4 reserved; the data follows.
struct AgwHeader {
    static constexpr std::size_t Length = 36;

    std::uint8_t Port = 0;
    char DataKind = 0;
    std::uint8_t Pid = 0;
    std::array<char, 10> CallFrom{};
    std::array<char, 10> CallTo{};
    std::uint32_t DataLength = 0;

    static AgwHeader Parse(std::span<const std::uint8_t, Length> bytes);
    void AppendTo(std::vector<std::uint8_t>& out) const;
};

}  // namespace orvanta
