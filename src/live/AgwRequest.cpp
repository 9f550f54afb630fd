// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/AgwRequest.h"

#include "live/AgwHeader.h"

namespace orvanta {

// A header with nothing set but its data kind, so DataLength is zero and no data follows.
std::vector<std::uint8_t> AgwRequest::Message(char dataKind) {
    AgwHeader header;
    header.DataKind = dataKind;
    std::vector<std::uint8_t> bytes;
    header.AppendTo(bytes);
    return bytes;
}

// Both requests go out in one buffer with raw monitoring first, so the server's answer to the
// version request shows that monitoring was handled.
std::vector<std::uint8_t> AgwRequest::Greeting() {
    std::vector<std::uint8_t> bytes = Message(RawMonitoring);
    const std::vector<std::uint8_t> version = Message(Version);
    bytes.insert(bytes.end(), version.begin(), version.end());
    return bytes;
}

}  // namespace orvanta
