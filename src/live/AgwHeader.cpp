// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/AgwHeader.h"

#include <algorithm>

namespace orvanta {

namespace {

// The byte offsets of the header fields. The bytes between them are reserved: AppendTo leaves them
// zero and Parse ignores them.
constexpr std::size_t kPortAt = 0;
constexpr std::size_t kDataKindAt = 4;
constexpr std::size_t kPidAt = 6;
constexpr std::size_t kCallFromAt = 8;
constexpr std::size_t kCallToAt = 18;
constexpr std::size_t kDataLengthAt = 28;

}  // namespace

AgwHeader AgwHeader::Parse(std::span<const std::uint8_t, Length> bytes) {
    AgwHeader h;
    h.Port = bytes[kPortAt];
    h.DataKind = static_cast<char>(bytes[kDataKindAt]);
    h.Pid = bytes[kPidAt];
    std::copy_n(bytes.begin() + kCallFromAt, h.CallFrom.size(), h.CallFrom.begin());
    std::copy_n(bytes.begin() + kCallToAt, h.CallTo.size(), h.CallTo.begin());
    // DataLength starts at zero, so OR-ing in the bytes least significant first builds the
    // little-endian value: bytes 10 00 00 00 give 16.
    for (std::size_t i = 0; i < 4; ++i) {
        h.DataLength |= static_cast<std::uint32_t>(bytes[kDataLengthAt + i]) << (8 * i);
    }
    return h;
}

void AgwHeader::AppendTo(std::vector<std::uint8_t>& out) const {
    const std::size_t at = out.size();
    // The zeros fill the reserved bytes. The header goes after whatever out already holds, so
    // several messages can be built into one buffer.
    out.resize(at + Length, 0);
    std::uint8_t* h = out.data() + at;
    h[kPortAt] = Port;
    h[kDataKindAt] = static_cast<std::uint8_t>(DataKind);
    h[kPidAt] = Pid;
    std::copy(CallFrom.begin(), CallFrom.end(), h + kCallFromAt);
    std::copy(CallTo.begin(), CallTo.end(), h + kCallToAt);
    for (std::size_t i = 0; i < 4; ++i) {
        h[kDataLengthAt + i] = static_cast<std::uint8_t>(DataLength >> (8 * i));
    }
}

}  // namespace orvanta
